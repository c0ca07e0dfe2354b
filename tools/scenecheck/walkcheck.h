// WalkCheck: every kind of guest on every road of a saloon, looked at on every frame.
//
// The guests walk one after the other through the empty saloon (scenewalkers.h): a customer to
// every chair that takes customers, sitting, asking and waiting there, and out again; with every
// kind of guest, each kind of customer (plain, wanted man, undertaker, patient, special) to every
// chair, the thief to the till, the sheriff to the wanted poster, and the cow to the door (the
// wanted man wears the poster's face: he comes where the day has hung a poster). On every
// frame:
// - nothing of a guest lies over the wanted poster: no pixel of his body, his balloon or his "!"
//   drawn over the poster's place (deeper on the screen than the poster, so in front of it),
//   but the sheriff's while he pins a new one;
// - a waiting customer's "!" stands just over his own head (checkMarker, busylayout.h).
// Each finding names the guest and what he was doing, once per guest and road. Every pixel a
// guest draws over the wall (above the floor, where a poster hangs) is kept, so that a picture
// shows where none of them reaches.
//
//     WalkCheck walks(*pDay, pixels, posterRect, nPosterDepth);
//     walks.walkEveryone(true, &sError);       // false when a walk could not be staged
//     for (const LayoutFinding& f : walks.getFindings()) ...
//     walks.getMarkGaps().nLargest;            // the highest "!" over its head
//     walks.writePicture("out/scene5-5-walks.png", abSaloon);
#ifndef DBD_TOOLS_SCENECHECK_WALKCHECK_H
#define DBD_TOOLS_SCENECHECK_WALKCHECK_H

#include "busylayout.h"
#include "scenewalkers.h"
#include "screenpicture.h"

#include <cstdint>
#include <map>
#include <set>
#include <string>
#include <utility>
#include <vector>

class PlayMode;

class WalkCheck
{
public:
    // The poster's place (empty when the saloon has none) and the depth it is drawn at.
    WalkCheck(PlayMode& day, FigurePixels& pixels, const Rect& poster, int nPosterDepth);

    // Walks the plain customers, and the cow where the day brings her; with bEveryKind every
    // kind of guest (their clothes made first where the day's own rules do not bring them).
    // False with *psError set when a walk could not be staged.
    bool walkEveryone(bool bEveryKind, std::string* psError);

    const std::vector<LayoutFinding>& getFindings() const { return m_lFindings; }
    const MarkGapRecord& getMarkGaps() const { return m_markGaps; }
    // Writes abSaloon (a screen, 3 bytes a pixel) with every wall pixel a guest drew tinted and
    // the poster's place outlined. FileAccessException on a write error.
    void writePicture(const std::string& sPath, const std::vector<uint8_t>& abSaloon) const;

private:
    // The walks, the heroine off her square.
    bool walkAll(bool bEveryKind, std::string* psError);
    void watch(const WalkFrame& frame);
    // How many pixels of the sprite lie drawn in front of the poster; those over the wall are
    // gathered for the picture.
    int overPoster(Sprite& sprite);
    void add(const std::string& sKey, const std::string& sSubject, const std::string& sProblem);

    PlayMode& m_day;
    ScreenPicture m_probe; // draws nothing: measures the guests' sprites as they are drawn
    Rect m_poster;
    int m_nPosterDepth;
    int m_nWallBottom;                // the floor's start: the wall lies above it
    std::vector<uint8_t> m_abReached; // per wall pixel: some guest drew it in front of the poster
    std::vector<LayoutFinding> m_lFindings;
    std::set<std::string> m_found; // guest and road of each mark finding: one each
    // Per guest and road crossing the poster: its finding, and the most pixels a frame of it
    // draws over the poster.
    std::map<std::string, std::pair<size_t, int>> m_hOverPoster;
    // What each sprite showed where at its last look: how many of its pixels lay over the
    // poster then, where it reached the wall and whether that is gathered.
    struct Drawn
    {
        const Image* pImage = nullptr;
        int nX = 0;
        int nY = 0;
        float fScaleX = 1.0f;
        float fScaleY = 1.0f;
        float fRotation = 0.0f;
        int nOver = 0;
        bool bOnFloor = false;
        Rect wall;
        bool bGathered = false;
    };
    std::map<const Sprite*, Drawn> m_hLast;
    int m_nFrame = 0; // the frames watched
    MarkGapRecord m_markGaps;
};

#endif
