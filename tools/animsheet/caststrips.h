// Cast strips: the saloon's characters drawn through the game's own code for the contact sheets.
//
// A subject line "<title> cast <kind> [<number>]" names a kind of character ("customer",
// "wanted", "undertaker", "patient", "special", "thief", "sheriff", "cow", or "heroine") and a
// number (a guest's look seed, the heroine's outfit). A day of the game's packs (castkit's
// CastDay) dresses the character as a level does; each scene of its body (castkit's castScenes:
// every sequence in every facing, with every look of its arms) is played through the
// character's own code, and every picture it shows is composed as the play screen draws it.
//
//     CastStrips cast(sGameDir);
//     cast.draw("customer", 3, onScene, &used, &sError);
#ifndef DBD_TOOLS_ANIMSHEET_CASTSTRIPS_H
#define DBD_TOOLS_ANIMSHEET_CASTSTRIPS_H

#include <cstdint>
#include <functional>
#include <memory>
#include <set>
#include <string>
#include <vector>

class CastDay;

// One picture of a scene: straight RGBA pixels and the character's position in them.
struct CastFrame
{
    int nWidth = 0;
    int nHeight = 0;
    std::vector<uint8_t> abRgba;
    int nOriginX = 0;
    int nOriginY = 0;
};

class CastStrips
{
public:
    // Loads the day on the packs of sGameDir; error() says why when it failed.
    explicit CastStrips(const std::string& sGameDir);
    ~CastStrips();

    const std::string& error() const;
    // Draws every scene of the kind; onScene(name, pictures, markers) for each, the markers being
    // the frame properties of the pictures ("<picture>:<key>[=<value>]", comma-separated). False
    // with *psError set
    // for a kind that does not exist. The names of the scripts the character's sprites play go
    // into pUsed.
    bool draw(const std::string& sKind, unsigned int nNumber,
              const std::function<void(const std::string&, const std::vector<CastFrame>&,
                                       const std::string&)>& onScene,
              std::set<std::string>* pUsed, std::string* psError);

private:
    std::unique_ptr<CastDay> m_pDay;
};

#endif
