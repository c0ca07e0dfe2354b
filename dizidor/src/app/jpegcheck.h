// isDecodableJpeg: whether JPEG bytes run through their whole structure to the end-of-image mark,
// claim a picture within the bounds of app/decodedpicture.h and have few enough scans.
//
// A JPEG decoder given data that ends early pretends the picture ended there and returns the part
// it had, so pictures are checked before decoding: the segments from the start-of-image mark on
// must each fit in the data, and the coded data after every start-of-scan segment must run on to
// a further mark, until the end-of-image mark. Bytes after that mark are not looked at. The same
// decoder makes the whole picture its frame header claims, however few bytes follow (a 336-byte
// file can claim 8196 x 58883 pixels, 1.4 GB), so every frame header's size is checked too. And
// it goes over the whole picture again for every scan, however few bytes the scan has (a picture
// of 2048 x 2048 pixels with its last scan of 16 bytes repeated 100000 times, 1.6 MB, takes
// minutes), so the scans are counted: past JPEG_MAX_SCANS the picture is refused.
#ifndef DIZIDOR_APP_JPEGCHECK_H
#define DIZIDOR_APP_JPEGCHECK_H

#include "rir2/rirstring.h"

#include <cstddef>
#include <cstdint>

// The most scans a picture may have. An encoder writes one scan for a baseline picture, one per
// colour component at most for a sequential one and, for a progressive one, 10 with libjpeg's
// usual script (6 for grey); finer scripts split the coefficients into a few more bands. 64
// leaves six times that, and a picture at the size bound with 64 scans still decodes within a
// second.
const int JPEG_MAX_SCANS = 64;

// The start-of-image mark every JPEG file starts with (FF D8 FF).
bool hasJpegSignature(const uint8_t* pData, size_t nSize);

// True for bytes that form a JPEG file up to its end-of-image mark whose frames are within the
// picture bounds and that has at most JPEG_MAX_SCANS scans; false, with the reason in *psError when
// given, otherwise.
bool isDecodableJpeg(const uint8_t* pData, size_t nSize, RIR::String* psError);

#endif
