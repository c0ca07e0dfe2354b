// TrueType text as SDL_ttf can take it: clean UTF-8, in pieces of bounded length.
//
// SDL_ttf (the SDL 1.2 version) reads UTF-8 into 16-bit characters: it trusts every lead byte
// and reads the continuation bytes it announces even past the end of the text, and it keeps
// only the low 16 bits of a character beyond U+FFFF. It also measures and renders a text in one
// go, with buffers that grow with the text (the measuring one on the stack) and one surface that
// must stay below SDL's largest. So the font hands it only clean text (ttfCleanText) and long
// lines one piece at a time (TtfPieces).
#ifndef DIZIDOR_PLATFORM_SDL_TTFTEXT_H
#define DIZIDOR_PLATFORM_SDL_TTFTEXT_H

#include "rir2/rirstring.h"

// The nBytes bytes at pszText as well-formed UTF-8 of characters up to U+FFFF: every byte that
// does not start a complete, shortest-form sequence of a character in that range (surrogates
// excluded), and every character beyond it, becomes U+FFFD. Clean text comes back unchanged.
RIR::String ttfCleanText(const char* pszText, int nBytes);

// Walks a text of any bytes in pieces of its clean form (ttfCleanText) of at most
// TTF_PIECE_CHARS characters each, from the start; a text of that many characters or fewer is
// one piece. Each piece is cleaned into a buffer of the walk's own and terminated there, so that
// neither measuring nor drawing a line makes a cleaned copy of it.
class TtfPieces
{
public:
    enum
    {
        TTF_PIECE_CHARS = 128,
        // A clean character takes at most three bytes, U+FFFD among them.
        TTF_PIECE_BYTES = TTF_PIECE_CHARS * 3
    };

    // The nBytes bytes at pszText, which must stay while the walk goes on.
    TtfPieces(const char* pszText, int nBytes);
    TtfPieces(const TtfPieces&) = delete;
    TtfPieces& operator=(const TtfPieces&) = delete;

    // The next piece, terminated, and its length in bytes into *pnBytes; null when the text is
    // used up. The piece stays until the next call.
    const char* next(int* pnBytes);

private:
    const char* m_pszAt;
    const char* m_pszEnd;
    char m_acPiece[TTF_PIECE_BYTES + 1];
};

#endif
