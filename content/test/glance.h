// Glance: two small pictures compared as a glance at the screen sees them.
//
// A glance does not resolve single pixels: each picture's colours are blurred by one pixel (the
// binomial 3 x 3 kernel 1-2-1) and taken to CIELAB (sRGB, D65 white), where the distance of two
// colours (Delta E*ab) follows how different they look. Two pictures then differ by the mean
// Delta E over the pixels either of them covers, and by the areas where they lie apart by at
// least each of a few limits (a wide patch faintly apart, a smaller one plainly apart).
//
//     GlancePicture a = glanceOf(nWidth, nHeight, abRgbA);
//     GlancePicture b = glanceOf(nWidth, nHeight, abRgbB);
//     GlanceDifference diff = compareAtAGlance(a, b, abCovered, {20.0, 30.0});
//     diff.lAreas[1]: the pixels 30 or more apart
#ifndef DBD_CONTENT_TEST_GLANCE_H
#define DBD_CONTENT_TEST_GLANCE_H

#include <array>
#include <cstdint>
#include <vector>

// A picture's blurred colours in CIELAB (L*, a*, b* of each pixel, row by row).
struct GlancePicture
{
    int nWidth = 0;
    int nHeight = 0;
    std::vector<float> afLab;
};

struct GlanceDifference
{
    double fMeanDeltaE = 0.0; // over the pixels compared; 0 when there are none
    std::vector<int> lAreas;  // per limit: the pixels compared whose colours lie that far apart
};

// The CIELAB colour of an sRGB colour (0..255 a channel).
std::array<float, 3> labOf(double fRed, double fGreen, double fBlue);

// The picture of nWidth x nHeight RGB pixels (3 bytes each, row by row) blurred by one pixel
// (the pixels beyond its edge repeat the edge's) in CIELAB.
GlancePicture glanceOf(int nWidth, int nHeight, const std::vector<uint8_t>& abRgb);

// Compares two pictures of one size over the pixels whose abCompared entry is not 0: the mean
// Delta E*ab and, for each of lLimits, the number of pixels at least that far apart.
GlanceDifference compareAtAGlance(const GlancePicture& a, const GlancePicture& b,
                                  const std::vector<uint8_t>& abCompared,
                                  const std::vector<double>& lLimits);

#endif
