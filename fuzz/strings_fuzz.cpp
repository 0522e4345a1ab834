// The string table (strings.xml, an Office 2003 XML Spreadsheet): read with the game's columns and
// with far ones, then looked up.
#include <cstddef>
#include <cstdint>

#include <pugixml.hpp>

#include "engine/gui/locman.h"
#include "fuzz/fuzz_support.h"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    fuzz::fQuietLog();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    pugi::xml_document document;
    document.load_buffer(data, size);
    KOR::KC_LOCMAN table;
    for (const auto& [keys, values] : {std::pair{1, 2}, {1, 3}, {0, 0}, {7, 1}}) {
        table.fInit(&document, keys, values);
        table.fLookup("welcome");
        table.fLookup("not found");
        if (!table.entries.empty()) table.fDumpEntry(*table.entries.back());
    }
    return 0;
}
