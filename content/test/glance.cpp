// Glance: two small pictures compared as a glance sees them (glance.h).
#include "glance.h"

#include <cmath>

namespace
{

// An sRGB channel (0..255) in linear light.
double linearOf(double fChannel)
{
    // The sRGB transfer: a linear segment up to 0.04045 and the 2.4 power above it, so 255 gives
    // 1.0.
    const double f = fChannel / 255.0;
    return f <= 0.04045 ? f / 12.92 : std::pow((f + 0.055) / 1.055, 2.4);
}

double labCurve(double t)
{
    const double fDelta = 6.0 / 29.0;
    // The CIELAB curve: a cube root above (6/29)^3, and a line below it that meets the root there
    // and keeps a finite slope near black.
    return t > fDelta * fDelta * fDelta ? std::cbrt(t) : t / (3.0 * fDelta * fDelta) + 4.0 / 29.0;
}

} // namespace

std::array<float, 3> labOf(double fRed, double fGreen, double fBlue)
{
    const double r = linearOf(fRed);
    const double g = linearOf(fGreen);
    const double b = linearOf(fBlue);
    // XYZ relative to the D65 white point
    const double x = (0.4124 * r + 0.3576 * g + 0.1805 * b) / 0.95047;
    const double y = 0.2126 * r + 0.7152 * g + 0.0722 * b;
    const double z = (0.0193 * r + 0.1192 * g + 0.9505 * b) / 1.08883;
    const double fx = labCurve(x);
    const double fy = labCurve(y);
    const double fz = labCurve(z);
    return {{(float)(116.0 * fy - 16.0), (float)(500.0 * (fx - fy)), (float)(200.0 * (fy - fz))}};
}

GlancePicture glanceOf(int nWidth, int nHeight, const std::vector<uint8_t>& abRgb)
{
    // The 1-2-1 kernel over 4. Its outer product weighs the centre 1/4, each edge 1/8 and each
    // corner 1/16, which sum to 1.
    static const double afKernel[3] = {0.25, 0.5, 0.25};
    GlancePicture picture;
    picture.nWidth = nWidth;
    picture.nHeight = nHeight;
    picture.afLab.resize((size_t)nWidth * nHeight * 3);
    auto channel = [&](int x, int y, int c) {
        // Coordinates are clamped to the picture, so the pixels beyond an edge repeat the edge's.
        x = x < 0 ? 0 : x >= nWidth ? nWidth - 1 : x;
        y = y < 0 ? 0 : y >= nHeight ? nHeight - 1 : y;
        return (double)abRgb[((size_t)y * nWidth + x) * 3 + c];
    };
    for (int y = 0; y < nHeight; ++y)
        for (int x = 0; x < nWidth; ++x)
        {
            double afBlurred[3] = {0.0, 0.0, 0.0};
            for (int dy = -1; dy <= 1; ++dy)
                for (int dx = -1; dx <= 1; ++dx)
                {
                    const double fWeight = afKernel[dx + 1] * afKernel[dy + 1];
                    for (int c = 0; c < 3; ++c)
                        afBlurred[c] += fWeight * channel(x + dx, y + dy, c);
                }
            // The blur is done on the sRGB byte values, before the conversion to Lab.
            const std::array<float, 3> lab = labOf(afBlurred[0], afBlurred[1], afBlurred[2]);
            for (int c = 0; c < 3; ++c)
                picture.afLab[((size_t)y * nWidth + x) * 3 + c] = lab[c];
        }
    return picture;
}

GlanceDifference compareAtAGlance(const GlancePicture& a, const GlancePicture& b,
                                  const std::vector<uint8_t>& abCompared,
                                  const std::vector<double>& lLimits)
{
    GlanceDifference difference;
    difference.lAreas.assign(lLimits.size(), 0);
    std::vector<double> lLimitSquares;
    // Squared limits are compared with squared distances, so each pixel needs only one sqrt, for
    // the mean.
    for (double fLimit : lLimits)
        lLimitSquares.push_back(fLimit * fLimit);
    double fSum = 0.0;
    int nCompared = 0;
    for (size_t n = 0; n < abCompared.size(); ++n)
    {
        // Pixels are read up to abCompared.size(), so it must be no longer than the pictures'
        // pixel count.
        if (!abCompared[n])
            continue;
        double fSquare = 0.0;
        for (int c = 0; c < 3; ++c)
        {
            const double f = (double)a.afLab[n * 3 + c] - b.afLab[n * 3 + c];
            fSquare += f * f;
        }
        fSum += std::sqrt(fSquare);
        ++nCompared;
        // A pixel counts toward every limit it reaches: with limits {20, 30}, a pixel 25 apart
        // adds to lAreas[0] only.
        for (size_t k = 0; k < lLimitSquares.size(); ++k)
            if (fSquare >= lLimitSquares[k])
                ++difference.lAreas[k];
    }
    // With no compared pixels the mean is 0 rather than a division by zero.
    difference.fMeanDeltaE = nCompared > 0 ? fSum / nCompared : 0.0;
    return difference;
}
