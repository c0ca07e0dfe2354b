// FigureCheck: whether a composed body holds together.
//
// Pixels count as the figure's where their alpha is at least half; shadows are not the figure.
// - The head joins its neck: some pixel of the head's layers (part 4) touches or covers a pixel
//   of the torso's (part 2). A head that floats says by how many transparent rows: the rows
//   between the head's lowest pixel and the top of the torso under it.
// - Every layer is part of one figure: the figure's pixels are one connected piece (pixels touch
//   across edges and corners), apart from specks of a few pixels; a layer with pixels in another
//   piece lies off the figure.
// - Every part that has sprites shows something.
// A character whose head is drawn with its torso (no head part) has no head to check.
#ifndef DBD_TOOLS_CASTKIT_FIGURECHECK_H
#define DBD_TOOLS_CASTKIT_FIGURECHECK_H

#include "figurepixels.h"

#include <string>
#include <vector>

#include <map>
#include <tuple>

// The faults of the figure, one message each; empty when it holds together.
std::vector<std::string> checkFigure(const Figure& figure);

// checkFigure with a memory: a body shown again (the same pictures at the same places around the
// character, in the same order) is answered from the first check. Sequences share many frames.
class FigureChecker
{
public:
    const std::vector<std::string>& check(const Figure& figure);

private:
    using Key = std::vector<std::tuple<const PicturePixels*, int, int, int, bool>>;
    std::map<Key, std::vector<std::string>> m_hChecked;
};

#endif
