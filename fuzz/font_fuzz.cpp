// BMFont descriptions: the document form the screens use, then measuring and drawing narrow and wide
// text with whatever glyphs were read.
#include <cstddef>
#include <cstdint>

#include <pugixml.hpp>

#include "engine/core/globals.h"
#include "engine/render/render.h"
#include "engine/scene/font.h"
#include "fuzz/fuzz_support.h"

namespace {
KOR::KC_TEXTURE* gPage = nullptr;
}

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    fuzz::fQuietLog();
    fuzz::fUseRecordingRender();
    gPage = KOR::gRender->fCreateTexture(256, 128);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    pugi::xml_document document;
    document.load_buffer(data, size);
    KOR::KC_FONT font;
    font.fInitFromDocument(&document, gPage, 40);
    for (int alignment : {0, 1, 5, 8}) {
        font.fSetAlignment(alignment);
        font.fDrawText(10.0f, 20.0f, "Amberfall 1234\nx\xE9");
        font.fDrawTextW(10.0f, 20.0f, u"Пагода 12\n\u00E9!");
        font.fPrint(0.0f, 0.0f, "%d/%d", 1, 2);
    }
    font.fLineWidth("1234");
    font.fLineWidthExactW(u"abc");
    fuzz::fClearRecording();
    return 0;
}
