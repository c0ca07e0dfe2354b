/*
 * Builds the text names findings use: a thing on a floor square, a screen point, and a rectangle
 * from two corners.
 */
#include "findingnames.h"

std::string squareName(const char* pszWhat, int nI, int nJ)
{
    return std::string(pszWhat) + " (" + std::to_string(nI) + "," + std::to_string(nJ) + ")";
}

std::string pointName(int nX, int nY)
{
    return "(" + std::to_string(nX) + "," + std::to_string(nY) + ")";
}

std::string rectName(const Rect& r)
{
    return pointName(r.left, r.top) + "-" + pointName(r.right, r.bottom);
}
