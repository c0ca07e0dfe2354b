// BusyCheck: a busy moment of a saloon day, looked at as the player sees it.
//
// With the day's guests in place (sceneguests.h), the moments of a busy day are staged one after
// the other and each is drawn in software (screenpicture.h) and judged by the rules of
// busylayout.h:
// - the saloon as the day opens: every table and chair whole on the screen, the chairs pulled
//   out from their tables as the day leaves them before a customer sits;
// - every customer asking for a drink: his order balloon beside his head, no two of them
//   overlapping, each whole on the screen;
// - every customer waiting for his drink with his "!" just over his head, the heroine holding a
//   full mug in each hand (the mugs on their dishes on the counter ledge, whole), and every table,
//   chair and person whole; the marks are looked at on every frame from the end of the asks on,
//   from the frame each appears, until each has shown all its frames;
// - a quarrel at every table: the starter's insult and his opponent's answer beside their heads
//   and whole, the one-time tip about the fight, whole, pointing at a fighter and hiding neither
//   fighter's face, and the reward rising over the starter when the heroine steps in, whole;
//   and while the opponent answers, both standing, the share of each fighter's drawn body from
//   which a click reaches his own customer spot, the one that stops the fight (clickmap.h: a
//   click that lands on his table seat instead is answered no, and the fight goes on).
// The frame over the saloon (what the day draws at depth 9999 and up as it opens: borders,
// boards, clock, ledge, labels) hides what lies under it; the screen's edge cuts it. No balloon,
// mark or head (a hat) of a customer at his table lies over the wanted poster's place, and the
// poster itself lies whole under the frame. The highest "!" over its customer's head is kept.
//
//     BusyCheck check(*pDay, guests);
//     check.checkOpening();                // before anybody comes in
//     check.checkAsking();                 // right after the customers sat down and asked
//     check.checkWaiting(&sError);         // false when the moment could not be staged
//     check.checkQuarrels(&sError);
//     for (const LayoutFinding& f : check.getFindings()) ...
//     for (const ClickThing& t : check.getFighterReach()) ...   // "fighter on (1,2)", share()
//     check.writePictures("out/scene1-5");  // -waiting.png, -quarrel.png, -fight.png
#ifndef DBD_TOOLS_SCENECHECK_BUSYCHECK_H
#define DBD_TOOLS_SCENECHECK_BUSYCHECK_H

#include "busylayout.h"
#include "clickmap.h"
#include "screenpicture.h"

#include "world/customer.h"

#include <cstdint>
#include <map>
#include <set>
#include <string>
#include <vector>

class PlayMode;
class SceneGuests;

class BusyCheck
{
public:
    BusyCheck(PlayMode& day, SceneGuests& guests);

    // The empty saloon: its tables and chairs; what the day draws over the saloon now is its
    // frame for the later moments. First of all.
    void checkOpening();
    // The customers as they ask: their balloons.
    void checkAsking();
    // Customers waiting with their marks, the heroine's hands full, tables, chairs and people.
    // False with *psError set when the moment could not be staged.
    bool checkWaiting(std::string* psError);
    // A quarrel at every table (none on a day without fights). False with *psError set when a
    // quarrel could not be staged.
    bool checkQuarrels(std::string* psError);

    const std::vector<LayoutFinding>& getFindings() const { return m_lFindings; }
    // The highest "!" of the waiting moment over its customer's head.
    const MarkGapRecord& getMarkGaps() const { return m_markGaps; }
    // The wanted poster's place (empty when the saloon has none) and depth, known from
    // checkOpening on, and the saloon as it opened (3 bytes a pixel).
    const Rect& getPoster() const { return m_poster; }
    int getPosterDepth() const { return m_nPosterDepth; }
    const std::vector<uint8_t>& getOpening() const { return m_abOpening; }
    // The pictures' pixels, read once for every moment.
    FigurePixels& getPixels() { return m_pixels; }
    // What the day draws over the saloon from its opening on (its frame), known from
    // checkOpening on.
    const std::set<Sprite*>& getFrame() const { return m_frame; }
    // The fighters of every quarrel checkQuarrels staged, the starter first at each table, each
    // with his drawn body pixels and those a click reaches his customer spot from.
    const std::vector<ClickThing>& getFighterReach() const { return m_lFighters; }

    // Writes the waiting moment and the first quarrel with its tip as sStem + "-waiting.png" and
    // sStem + "-quarrel.png", and the click map of the first quarrel's fighters (their spots, the
    // pixels of them a click does not stop the fight from tinted red) as sStem + "-fight.png"
    // (those that were staged). FileAccessException on a write error.
    void writePictures(const std::string& sStem) const;

private:
    // The customer as an owner of markers: his body and head as drawn.
    LayoutOwner ownerOf(ScreenPicture& picture, const Customer& customer);
    // A finding unless every sprite is whole on the screen: none of its visible pixels off the
    // screen or under a picture of the frame drawn over it (the subjects are no frame).
    void checkWhole(ScreenPicture& picture, const std::string& sName,
                    const std::vector<Sprite*>& lSprites, const std::set<Sprite*>& subjects);
    // Every table and chair picture whole; sWhen names the moment.
    void checkFurniture(ScreenPicture& picture, const std::set<Sprite*>& subjects,
                        const std::string& sWhen);
    void checkInsult(ScreenPicture& picture, Customer& speaker);
    // How much of each standing fighter a click stops the fight from, now.
    void measureFighters(Customer& starter, Customer& opponent);
    // The marks shown now, each against its customer's head as drawn now; phShown counts the
    // frames each mark has been drawn, pFound holds the customers found wrong already (one
    // finding each).
    void checkMarksNow(ScreenPicture& probe, std::map<const Sprite*, int>* phShown,
                       std::set<const Customer*>* pFound);
    // A finding when what is drawn at ink lies over the wanted poster's place.
    void checkOverPoster(const std::string& sName, const Rect& ink);
    void add(const std::string& sSubject, const std::string& sProblem);

    PlayMode& m_day;
    SceneGuests& m_guests;
    FigurePixels m_pixels;     // the pictures' pixels, read once for every moment
    std::set<Sprite*> m_frame; // what the day draws over the saloon from its opening on
    Rect m_poster;             // where the wanted poster hangs; empty when the saloon has none
    int m_nPosterX = 0;        // the poster sprite's place and depth
    int m_nPosterY = 0;
    int m_nPosterDepth = 0;
    std::vector<LayoutFinding> m_lFindings;
    MarkGapRecord m_markGaps;
    std::vector<uint8_t> m_abOpening;
    std::vector<uint8_t> m_abWaiting;
    std::vector<uint8_t> m_abQuarrel;
    std::vector<ClickThing> m_lFighters;
    std::vector<uint8_t> m_abFight;
};

#endif
