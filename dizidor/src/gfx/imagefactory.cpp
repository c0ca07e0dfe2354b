/*
 * Out-of-line destructor and a default purgePixels that does nothing.
 */
#include "gfx/imagefactory.h"

ImageFactory::~ImageFactory() {}

void ImageFactory::purgePixels() {}
