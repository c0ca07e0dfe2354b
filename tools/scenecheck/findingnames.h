// How scenecheck names what it reports on: a square of the floor, a screen point or rectangle.
#ifndef DBD_TOOLS_SCENECHECK_FINDINGNAMES_H
#define DBD_TOOLS_SCENECHECK_FINDINGNAMES_H

#include "gfx/rect.h"

#include <string>

// "table (3,4)": what stands on the square (nI, nJ).
std::string squareName(const char* pszWhat, int nI, int nJ);
// "(460,345)": a point of the screen.
std::string pointName(int nX, int nY);
// "(10,20)-(30,40)": a rectangle of the screen, its top left and bottom right corners.
std::string rectName(const Rect& r);

#endif
