// Reading the translators' catalogues (fReadCatalogues of string_table.h). msgfmt --check, the check
// translators run themselves, judges each file first; libgettextpo then reads what it accepted.
#include <gettext-po.h>
#include <spawn.h>
#include <sys/wait.h>

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <map>
#include <memory>

#include "tools/forge/data/string_table.h"

// POSIX leaves this variable for the program to declare. Passing it to posix_spawnp gives msgfmt
// the same environment as this process, its locale settings included.
extern char** environ;

namespace FORGE {

namespace {

namespace fs = std::filesystem;

// ENGLISH serves as a file stem, as the expected Language header and as the sort key that puts
// that catalogue first. RUSSIAN affects nothing but the order of the columns.
const std::string ENGLISH = "en", RUSSIAN = "ru";

// Starting rfind at position 0 allows a match there and nowhere else, so a prefix found later in
// the text does not count.
bool fStartsWith(const std::string& text, const char* prefix) { return text.rfind(prefix, 0) == 0; }

// The desktop entry's and metainfo's texts travel in the same catalogues under keys of their own.
bool fInstallKey(const std::string& key) { return fStartsWith(key, "desktop:") || fStartsWith(key, "metainfo:"); }

// A catalogue entry as it must be written, for the messages that ask for one.
std::string fEntry(const std::string& key, const std::string& english, const std::string& translation) {
    // Writes a text as a quoted PO string. A line break becomes the two characters \n, and quotes
    // and backslashes gain a backslash, so that the entry can be pasted into a catalogue as it
    // stands.
    auto quoted = [](const std::string& text) {
        std::string out = "\"";
        for (char c : text) {
            if (c == '\n') out += "\\n";
            else if (c == '"' || c == '\\') out += std::string("\\") + c;
            else out += c;
        }
        return out + "\"";
    };
    // The translation goes in as given, without quoting, so callers pass their placeholder with
    // its quotes already around it. The key and the English are quoted here.
    return "    msgctxt " + quoted(key) + "\n    msgid " + quoted(english) + "\n    msgstr " + translation + "\n";
}

// Runs msgfmt --check on the file; its own messages go to standard error.
int fMsgfmtCheck(const std::string& path, std::string& error) {
    // The compiled catalogue is thrown away, as the exit status is all that is needed. The list
    // must end with a null pointer, and the cast below is there because posix_spawnp takes
    // pointers to non-const characters.
    const char* argv[] = {"msgfmt", "--check", "-o", "/dev/null", path.c_str(), nullptr};
    pid_t child = 0;
    const int spawned = posix_spawnp(&child, "msgfmt", nullptr, nullptr, const_cast<char* const*>(argv), environ);
    if (spawned != 0) {
        // posix_spawnp returns its error number and does not promise to set errno, so the message
        // is built from the returned value.
        error = std::string("cannot run msgfmt (Debian package gettext): ") + std::strerror(spawned);
        return -1;
    }
    int status = 0;
    // A signal can interrupt the wait before msgfmt has ended. Without the retry, status would be
    // judged before the child had given one.
    while (waitpid(child, &status, 0) < 0 && errno == EINTR) {}
    // A program that cannot be started may show up as a failed spawn or as a child that exits with
    // 127, depending on the system. This test must precede the general one below, which would
    // blame the catalogue.
    if (WIFEXITED(status) && WEXITSTATUS(status) == 127) {
        error = "msgfmt is missing (Debian package gettext)";
        return -1;
    }
    // WEXITSTATUS has a meaning only after a normal exit, so a msgfmt killed by a signal is sorted
    // out first and counts as a rejection too.
    if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) {
        error = "msgfmt --check rejects it (its messages are above); run msgfmt --check -o /dev/null " + path;
        return -1;
    }
    return 0;
}

// libgettextpo reports through a handler; a file msgfmt accepted reads without a fatal error, so
// the handler only prints (and must not return on a fatal one).
void fPoError(int severity, po_message_t, const char* file, size_t line, size_t, int, const char* text) {
    std::fprintf(stderr, "forge data: %s:%zu: %s\n", file ? file : "?", line, text ? text : "");
    if (severity == PO_SEVERITY_FATAL_ERROR) std::exit(1);
}

// Takes the messages that concern two places in the catalogues. Both texts are printed, but just
// the first place is named; a fatal severity ends the program as in fPoError.
void fPoError2(int severity, po_message_t, const char* file, size_t line, size_t, int, const char* text,
               po_message_t, const char*, size_t, size_t, int, const char* text2) {
    std::fprintf(stderr, "forge data: %s:%zu: %s %s\n", file ? file : "?", line, text ? text : "", text2 ? text2 : "");
    if (severity == PO_SEVERITY_FATAL_ERROR) std::exit(1);
}

// The order matters: the handler for one place comes first, the one for two places second.
const po_xerror_handler PO_HANDLER = {fPoError, fPoError2};

// One message of a catalogue: key is its msgctxt, english its msgid and text its msgstr. fReadPo
// fills it by position, so reordering the fields would silently swap the strings.
struct PO_ENTRY {
    std::string key, english, text;
    bool fuzzy = false;
};

// Reads one catalogue already accepted by msgfmt: its Language and its entries in file order.
int fReadPo(const std::string& path, std::string& language, std::vector<PO_ENTRY>& entries, std::string& error) {
    // po_file_t is itself a pointer type, hence the remove_pointer. The file is released on each
    // return, which is fine for the caller because the entries hold their own copies of the
    // strings.
    std::unique_ptr<std::remove_pointer_t<po_file_t>, void (*)(po_file_t)> file(po_file_read(path.c_str(), &PO_HANDLER),
                                                                                 po_file_free);
    if (!file) {
        error = "cannot be read";
        return -1;
    }
    // po_header_field returns a newly allocated string or null, so it is copied and freed here;
    // freeing null does nothing. Without a Language field the language stays empty, and
    // fReadCatalogues then refuses it as different from the file's name.
    const char* header = po_file_domain_header(file.get(), nullptr);
    char* field = header ? po_header_field(header, "Language") : nullptr;
    language = field ? field : "";
    std::free(field);
    po_message_iterator_t iterator = po_message_iterator(file.get(), nullptr);
    for (po_message_t message = po_next_message(iterator); message; message = po_next_message(iterator)) {
        // Skips entries kept only as obsolete, and the header, which is stored as a message with
        // an empty msgid.
        if (po_message_is_obsolete(message) || !*po_message_msgid(message)) continue;
        const char* context = po_message_msgctxt(message);
        // The faults in this loop leave by break and not by return, so that the iterator is freed
        // below in these cases too.
        if (!context || !*context) {
            error = std::string("the entry of \"") + po_message_msgid(message) +
                    "\" has no msgctxt: every text needs its string-table key as msgctxt";
            break;
        }
        if (po_message_msgid_plural(message)) {
            error = std::string("\"") + context + "\" has plural forms: the game has one text per key";
            break;
        }
        entries.push_back({context, po_message_msgid(message), po_message_msgstr(message),
                           po_message_is_fuzzy(message) != 0});
    }
    po_message_iterator_free(iterator);
    // The result is read off the error text, so error must be empty on entry. fMsgfmtCheck, which
    // runs before, leaves it alone when it succeeds.
    return error.empty() ? 0 : -1;
}

// Texts are drawn as printf formats: a stray % would eat an argument that is not there.
// Returns the number of %ls placeholders, or -1 when another % appears.
int fPlaceholders(const std::string& text) {
    int count = 0;
    for (size_t i = text.find('%'); i != std::string::npos; i = text.find('%', i + 1)) {
        // "Hi %ls!" counts 1, while "100%" gives -1. The escaped form "%%" gives -1 too, as its
        // first sign is not followed by "ls".
        if (text.compare(i, 3, "%ls") != 0) return -1;
        ++count;
    }
    return count;
}

// The number n of a credits key "credits_<n>", "credits_<n>_b" or "credits_<n>_company", else 0.
int fCreditsLine(const std::string& key) {
    const std::string prefix = "credits_";
    if (key.compare(0, prefix.size(), prefix) != 0) return 0;
    // For "credits_12_b" the digits run from position 8 to 10, so number is "12", form is "_b" and
    // the result is 12. "credits_title" has no digits there and gives 0.
    size_t end = prefix.size();
    while (end < key.size() && std::isdigit(static_cast<unsigned char>(key[end]))) ++end;
    const std::string number = key.substr(prefix.size(), end - prefix.size());
    const std::string form = key.substr(end);
    if (number.empty() || number.size() > 4 || number[0] == '0') return 0;
    return form.empty() || form == "_b" || form == "_company" ? std::stoi(number) : 0;
}

// The credits screen reads credits_<n>, credits_<n>_b or credits_<n>_company for n = 1, 2, ...
// and stops at the first n with none: a gap or a second form of one n would drop lines silently.
int fCheckCredits(const std::vector<std::string>& keys, std::string& error) {
    // Ordered by line number, so the catalogue may list its credits in any order and the walk
    // below still meets them ascending.
    std::map<int, std::string> lines;
    for (const std::string& key : keys) {
        const int n = fCreditsLine(key);
        if (n == 0) continue;
        // A failed emplace keeps the earlier key, which is why lines[n] can name the first of the
        // two in the message.
        if (!lines.emplace(n, key).second) {
            error = "credits line " + std::to_string(n) + " is given twice (" + lines[n] + ", " + key + ")";
            return -1;
        }
    }
    int expected = 1;
    for (const auto& [n, key] : lines) {
        if (n != expected) {
            error = "credits line " + key + " follows a gap: credits_" + std::to_string(expected) + " is missing";
            return -1;
        }
        ++expected;
    }
    // An empty map passes the loop above without a complaint, so it needs a test of its own.
    if (lines.empty()) {
        error = "no credits lines";
        return -1;
    }
    return 0;
}

// English first: its msgids are what every other catalogue translates.
int fReadEnglish(const std::string& path, const std::vector<PO_ENTRY>& entries, FORGE_TEXTS& texts,
                 std::string& error) {
    // The front element is English because fReadCatalogues sorts that code first and adds its
    // language before calling.
    FORGE_LANGUAGE& english = texts.languages.front();
    for (const PO_ENTRY& entry : entries) {
        const std::string where = path + ": \"" + entry.key + "\"";
        if (entry.text != entry.english || entry.fuzzy) {
            error = where + ": the English catalogue gives each text as its msgid and its msgstr alike, unmarked";
            return -1;
        }
        // These texts go to a map of their own. They stay out of texts.keys, and the percent rule
        // does not apply to them.
        if (fInstallKey(entry.key)) {
            english.install[entry.key] = entry.text;
            continue;
        }
        const int placeholders = fPlaceholders(entry.text);
        if (placeholders < 0 || placeholders > 1) {
            error = where + " has a percent sign other than one %ls";
            return -1;
        }
        // Gettext tells messages apart by msgctxt and msgid together, so one key with two
        // different English texts is no duplicate to msgfmt. It is caught here.
        if (!english.texts.emplace(entry.key, entry.text).second) {
            error = where + " is given twice";
            return -1;
        }
        texts.keys.push_back(entry.key);
    }
    return 0;
}

// Works in two passes: the first holds each entry against the English one, the second looks for
// English keys that got no entry. Together they leave the translation with the same keys as
// English. The English side must be complete before the call.
int fReadTranslation(const std::string& path, const std::vector<PO_ENTRY>& entries, FORGE_LANGUAGE& language,
                     const FORGE_LANGUAGE& english, std::string& error) {
    for (const PO_ENTRY& entry : entries) {
        const std::string where = path + ": \"" + entry.key + "\"";
        const bool install = fInstallKey(entry.key);
        const auto& source = install ? english.install : english.texts;
        const auto found = source.find(entry.key);
        if (found == source.end()) {
            error = where + " is not a key of en.po: remove the entry, or add the text to en.po first";
            return -1;
        }
        // Shows up translations made from an older wording: once the English changes, the old
        // msgid no longer matches and the entry has to be looked at again.
        if (entry.english != found->second) {
            error = where + ": the English text is now \"" + found->second +
                    "\": translate that and write it as the entry's msgid";
            return -1;
        }
        if (entry.text.empty() || entry.fuzzy) {
            error = where + (entry.fuzzy ? " is marked fuzzy: check the translation and remove the mark"
                                         : " is not translated");
            return -1;
        }
        // fReadEnglish has already limited the English side to 0 or 1 placeholders, so a stray
        // percent sign, counted as -1, can never compare equal.
        if (!install && fPlaceholders(entry.text) != fPlaceholders(entry.english)) {
            error = where + " must use %ls (the player's name) as the English does, and no other percent sign";
            return -1;
        }
        if (!(install ? language.install : language.texts).emplace(entry.key, entry.text).second) {
            error = where + " is given twice";
            return -1;
        }
    }
    // The loop runs over the English maps, and the address of the current one decides which map of
    // the translation is searched.
    for (const auto* side : {&english.texts, &english.install}) {
        for (const auto& [key, text] : *side) {
            if ((side == &english.texts ? language.texts : language.install).count(key)) continue;
            error = path + " has no text for the key \"" + key +
                    "\", which en.po has. Add this entry to it (the same key and English in every catalogue, "
                    "see README, \"Adding a text\"):\n" +
                    fEntry(key, text, "\"<the translation>\"");
            return -1;
        }
    }
    return 0;
}

}  // namespace

// Stops at the first fault. Once reading has begun, a failure can leave texts partly filled, so
// callers must not use it after -1.
int fReadCatalogues(const std::string& folder, const std::vector<std::string>& requiredKeys, FORGE_TEXTS& texts,
                    std::string& error) {
    std::vector<std::string> codes;
    std::error_code listing;
    for (const fs::directory_entry& file : fs::directory_iterator(folder, listing))
        if (file.is_regular_file() && file.path().extension() == ".po") codes.push_back(file.path().stem().string());
    // Given an error code, the iterator's constructor yields an empty range instead of throwing.
    // Testing it before the search for en.po keeps an unreadable folder from being reported as a
    // missing catalogue.
    if (listing) {
        error = "cannot list " + folder + ": " + listing.message();
        return -1;
    }
    if (std::find(codes.begin(), codes.end(), ENGLISH) == codes.end()) {
        error = "po/en.po is missing from " + folder + ": the English catalogue, which every other translates";
        return -1;
    }
    // The columns: English, Russian (as the spreadsheet always had them), then by code.
    std::sort(codes.begin(), codes.end(), [](const std::string& a, const std::string& b) {
        // For the files de, en, fr and ru the order becomes en, ru, de, fr. English has to come
        // first for more than looks: the translations are checked against it as they are read.
        auto rank = [](const std::string& code) { return code == ENGLISH ? 0 : code == RUSSIAN ? 1 : 2; };
        return rank(a) != rank(b) ? rank(a) < rank(b) : a < b;
    });
    texts = FORGE_TEXTS();
    for (const std::string& code : codes) {
        const std::string path = (fs::path(folder) / (code + ".po")).string();
        const std::string name = "po/" + code + ".po";
        std::string language;
        std::vector<PO_ENTRY> entries;
        // The order of the two calls matters, since fReadPo expects a file that msgfmt has
        // accepted. Neither names the catalogue fully in its error, so the name is put in front
        // here.
        if (fMsgfmtCheck(path, error) != 0 || fReadPo(path, language, entries, error) != 0) {
            error = name + ": " + error;
            return -1;
        }
        if (language != code) {
            error = name + ": its header says \"Language: " + language + "\": a catalogue is named by its language";
            return -1;
        }
        // The language is added before its entries are read because both readers fill it in place,
        // through front() or back(). Nothing may be added to the vector while they hold those
        // references.
        texts.languages.push_back({code, {}, {}});
        const int read = code == ENGLISH
                             ? fReadEnglish(name, entries, texts, error)
                             : fReadTranslation(name, entries, texts.languages.back(), texts.fEnglish(), error);
        if (read != 0) return -1;
    }
    texts.keySet.insert(texts.keys.begin(), texts.keys.end());
    std::vector<std::string> forged = {LANGUAGE_CODE_KEY};
    for (const auto& font : FONT_KEYS) forged.push_back(font[0]);
    for (const std::string& key : forged) {
        // keySet already holds the English keys, so a failed insert means that en.po defines a key
        // the forge writes itself. The forged keys join keySet but not texts.keys.
        if (!texts.keySet.insert(key).second) {
            error = "po/en.po: \"" + key + "\" is written by the forge for every language; take its entry out";
            return -1;
        }
    }
    for (const std::string& key : requiredKeys) {
        if (!texts.fHas(key)) {
            error = "po/en.po: the game asks for the key \"" + key +
                    "\", which has no text: add its entry to en.po and to every other catalogue:\n" +
                    fEntry(key, "<the English text>", "\"<the English text, or the translation>\"");
            return -1;
        }
    }
    // Checking the English keys is enough, as fReadTranslation has made each other catalogue match
    // them.
    if (fCheckCredits(texts.keys, error) != 0) {
        error = "po/en.po: " + error;
        return -1;
    }
    return 0;
}

}  // namespace FORGE
