#include "app/pngwriter.h"

#include "rir2/calltrace.h"
#include "rir2/exception.h"
#include "rir2/rirstring.h"

#include <spng.h>

#include <cstdlib>

namespace
{

// Colour types by channel count: grey, grey and alpha, RGB, RGBA.
const uint8_t COLOUR_TYPES[5] = {0, SPNG_COLOR_TYPE_GRAYSCALE, SPNG_COLOR_TYPE_GRAYSCALE_ALPHA,
                                 SPNG_COLOR_TYPE_TRUECOLOR, SPNG_COLOR_TYPE_TRUECOLOR_ALPHA};
// Pictures larger than this many bytes of rows are refused (the program's own are small).
const int64_t MAX_RAW_BYTES = 1 << 28;

// Frees libspng's encoder and the PNG bytes it made on every way out.
struct Encoder
{
    spng_ctx* m_pContext = spng_ctx_new(SPNG_CTX_ENCODER);
    void* m_pPng = nullptr;

    Encoder() = default;
    Encoder(const Encoder&) = delete;
    Encoder& operator=(const Encoder&) = delete;
    ~Encoder()
    {
        std::free(m_pPng);
        spng_ctx_free(m_pContext);
    }
};

[[noreturn]] void failEncoding(int nError)
{
    const RIR::String sMessage = RIR::String::format(
        "encodePng : %s", nError == SPNG_EMEM ? "out of memory" : spng_strerror(nError));
    RIR_THROW(FatalErrorException, sMessage.c_str());
}

} // namespace

std::vector<uint8_t> encodePng(int nWidth, int nHeight, int nChannels, const uint8_t* pData)
{
    RIR_TRACE("encodePng");
    if (nWidth < 1 || nHeight < 1 || nChannels < 1 || nChannels > 4 || !pData)
    {
        const RIR::String sMessage =
            RIR::String::format("encodePng : bad picture %d x %d x %d", nWidth, nHeight, nChannels);
        RIR_THROW(BadParmException, sMessage.c_str());
    }
    const int64_t nRowBytes = (int64_t)nWidth * nChannels;
    if (nRowBytes * nHeight > MAX_RAW_BYTES)
        RIR_THROW(BadParmException, "encodePng : picture too large");

    Encoder encoder;
    if (!encoder.m_pContext)
        failEncoding(SPNG_EMEM);
    spng_ihdr header = {};
    header.width = (uint32_t)nWidth;
    header.height = (uint32_t)nHeight;
    header.bit_depth = 8;
    header.color_type = COLOUR_TYPES[nChannels];
    // Into libspng's own buffer, each row with the filter that suits it best, zlib's default level.
    int nError = spng_set_option(encoder.m_pContext, SPNG_ENCODE_TO_BUFFER, 1);
    if (!nError)
        nError = spng_set_ihdr(encoder.m_pContext, &header);
    RIR_TRACE_LINE();
    if (!nError)
        nError = spng_encode_image(encoder.m_pContext, pData, (size_t)(nRowBytes * nHeight),
                                   SPNG_FMT_PNG, SPNG_ENCODE_FINALIZE);
    size_t nSize = 0;
    if (!nError)
        encoder.m_pPng = spng_get_png_buffer(encoder.m_pContext, &nSize, &nError);
    if (nError || !encoder.m_pPng)
        failEncoding(nError ? nError : SPNG_EMEM);
    const uint8_t* pPng = static_cast<const uint8_t*>(encoder.m_pPng);
    return std::vector<uint8_t>(pPng, pPng + nSize);
}
