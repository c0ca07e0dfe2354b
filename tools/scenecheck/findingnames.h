// How scenecheck names what it reports on: a square of the floor, a screen point.
#ifndef DBD_TOOLS_SCENECHECK_FINDINGNAMES_H
#define DBD_TOOLS_SCENECHECK_FINDINGNAMES_H

#include <string>

// "table (3,4)": what stands on the square (nI, nJ).
std::string squareName(const char* pszWhat, int nI, int nJ);
// "(460,345)": a point of the screen.
std::string pointName(int nX, int nY);

#endif
