/*
 * Maps an RTF control word's name to its entry in one fixed table, which gives the word's kind,
 * its enum value, the value used when no number follows it, and the character a symbol stands for.
 * The first call to findControlWord builds a hash index over the table. The index is an
 * open-addressing array of pointers: each name hashes to a start slot, and a collision moves on to
 * the next free slot. Each entry is also numbered by its position from 1, so a 16-bit number can
 * stand for an entry and be turned back into it. The table's order therefore fixes those numbers,
 * and reordering or inserting rows changes them.
 */
#include "rtfcontrolwords.h"

#include <array>
#include <cstddef>

namespace richtext {

namespace {

using K = RtfKind;
using W = RtfWord;

// Each row is name, kind, word, default value and character, with 0 where a row has none. Only
// Value rows use a non-zero default, for example "fs" without a number gives 24 and "picscalex"
// gives 100. If a name appeared twice, the later row would sit further along the same probe chain,
// so lookups would always stop at the earlier row and never reach the later one.
constexpr RtfControlWord Table[] = {
    // document
    {"rtf", K::Value, W::rtf, 1, 0},
    {"ansi", K::Flag, W::ansi, 0, 0},
    {"mac", K::Flag, W::mac, 0, 0},
    {"pc", K::Flag, W::pc, 0, 0},
    {"pca", K::Flag, W::pca, 0, 0},
    {"ansicpg", K::Value, W::ansicpg, 1252, 0},
    {"deff", K::Value, W::deff, 0, 0},
    {"uc", K::Value, W::uc, 1, 0},
    {"u", K::Value, W::u, 0, 0},
    {"*", K::Flag, W::star, 0, 0},

    // font and colour tables
    {"f", K::Value, W::f, 0, 0},
    {"fcharset", K::Value, W::fcharset, 0, 0},
    {"cpg", K::Value, W::cpg, 0, 0},
    {"fnil", K::Flag, W::fnil, 0, 0},
    {"froman", K::Flag, W::froman, 0, 0},
    {"fswiss", K::Flag, W::fswiss, 0, 0},
    {"fmodern", K::Flag, W::fmodern, 0, 0},
    {"fscript", K::Flag, W::fscript, 0, 0},
    {"fdecor", K::Flag, W::fdecor, 0, 0},
    {"ftech", K::Flag, W::ftech, 0, 0},
    {"fbidi", K::Flag, W::fbidi, 0, 0},
    {"red", K::Value, W::red, 0, 0},
    {"green", K::Value, W::green, 0, 0},
    {"blue", K::Value, W::blue, 0, 0},

    // character formatting
    {"plain", K::Flag, W::plain, 0, 0},
    {"fs", K::Value, W::fs, 24, 0},
    {"b", K::Toggle, W::b, 0, 0},
    {"i", K::Toggle, W::i, 0, 0},
    {"ul", K::Toggle, W::ul, 0, 0},
    {"uld", K::Toggle, W::uld, 0, 0},
    {"uldash", K::Toggle, W::uldash, 0, 0},
    {"uldashd", K::Toggle, W::uldashd, 0, 0},
    {"uldashdd", K::Toggle, W::uldashdd, 0, 0},
    {"uldb", K::Toggle, W::uldb, 0, 0},
    {"ulhwave", K::Toggle, W::ulhwave, 0, 0},
    {"ulldash", K::Toggle, W::ulldash, 0, 0},
    {"ulnone", K::Flag, W::ulnone, 0, 0},
    {"ulth", K::Toggle, W::ulth, 0, 0},
    {"ulthd", K::Toggle, W::ulthd, 0, 0},
    {"ulthdash", K::Toggle, W::ulthdash, 0, 0},
    {"ulwave", K::Toggle, W::ulwave, 0, 0},
    {"ulw", K::Toggle, W::ulw, 0, 0},
    {"strike", K::Toggle, W::strike, 0, 0},
    {"striked", K::Toggle, W::striked, 0, 0},
    {"super", K::Flag, W::super, 0, 0},
    {"sub", K::Flag, W::sub, 0, 0},
    {"nosupersub", K::Flag, W::nosupersub, 0, 0},
    {"up", K::Value, W::up, 6, 0},
    {"dn", K::Value, W::dn, 6, 0},
    {"cf", K::Value, W::cf, 0, 0},
    {"cb", K::Value, W::cb, 0, 0},
    {"highlight", K::Value, W::highlight, 0, 0},
    {"chcbpat", K::Value, W::chcbpat, 0, 0},
    {"v", K::Toggle, W::v, 0, 0},
    {"rtlch", K::Flag, W::rtlch, 0, 0},
    {"ltrch", K::Flag, W::ltrch, 0, 0},
    {"af", K::Value, W::af, 0, 0},
    {"afs", K::Value, W::afs, 24, 0},
    {"caps", K::Toggle, W::caps, 0, 0},
    {"scaps", K::Toggle, W::scaps, 0, 0},

    // paragraph formatting
    {"pard", K::Flag, W::pard, 0, 0},
    {"ql", K::Flag, W::ql, 0, 0},
    {"qc", K::Flag, W::qc, 0, 0},
    {"qr", K::Flag, W::qr, 0, 0},
    {"qj", K::Flag, W::qj, 0, 0},
    {"qd", K::Flag, W::qd, 0, 0},
    {"li", K::Value, W::li, 0, 0},
    {"ri", K::Value, W::ri, 0, 0},
    {"lin", K::Value, W::lin, 0, 0},
    {"rin", K::Value, W::rin, 0, 0},
    {"fi", K::Value, W::fi, 0, 0},
    {"sb", K::Value, W::sb, 0, 0},
    {"sa", K::Value, W::sa, 0, 0},
    {"sl", K::Value, W::sl, 0, 0},
    {"slmult", K::Value, W::slmult, 0, 0},
    {"rtlpar", K::Flag, W::rtlpar, 0, 0},
    {"ltrpar", K::Flag, W::ltrpar, 0, 0},
    {"intbl", K::Flag, W::intbl, 0, 0},
    {"pagebb", K::Toggle, W::pagebb, 0, 0},
    {"itap", K::Value, W::itap, 1, 0},

    // tables
    {"trowd", K::Flag, W::trowd, 0, 0},
    {"cellx", K::Value, W::cellx, 0, 0},
    {"trgaph", K::Value, W::trgaph, 0, 0},

    // characters and breaks
    {"par", K::Symbol, W::par, 0, 0},
    {"sect", K::Symbol, W::sect, 0, 0},
    {"line", K::Symbol, W::line, 0, u'\u2028'},
    {"tab", K::Symbol, W::tab, 0, u'\t'},
    {"page", K::Symbol, W::page, 0, 0},
    {"cell", K::Symbol, W::cell, 0, 0},
    {"row", K::Symbol, W::row, 0, 0},
    {"nestcell", K::Symbol, W::nestcell, 0, 0},
    {"nestrow", K::Symbol, W::nestrow, 0, 0},
    {"chftn", K::Symbol, W::chftn, 0, 0},
    {"emdash", K::Symbol, W::emdash, 0, u'\u2014'},
    {"endash", K::Symbol, W::endash, 0, u'\u2013'},
    {"lquote", K::Symbol, W::lquote, 0, u'\u2018'},
    {"rquote", K::Symbol, W::rquote, 0, u'\u2019'},
    {"ldblquote", K::Symbol, W::ldblquote, 0, u'\u201C'},
    {"rdblquote", K::Symbol, W::rdblquote, 0, u'\u201D'},
    {"bullet", K::Symbol, W::bullet, 0, u'\u2022'},
    {"~", K::Symbol, W::nbsp, 0, u'\u00A0'},
    {"_", K::Symbol, W::nbhyphen, 0, u'\u2011'},
    {"-", K::Symbol, W::softhyphen, 0, u'\u00AD'},
    {"zwj", K::Symbol, W::zwj, 0, u'\u200D'},
    {"zwnj", K::Symbol, W::zwnj, 0, u'\u200C'},
    {"ltrmark", K::Symbol, W::ltrmark, 0, u'\u200E'},
    {"rtlmark", K::Symbol, W::rtlmark, 0, u'\u200F'},
    {"enspace", K::Symbol, W::enspace, 0, u'\u2002'},
    {"emspace", K::Symbol, W::emspace, 0, u'\u2003'},
    {"qmspace", K::Symbol, W::qmspace, 0, u'\u2005'},

    // pictures
    {"pngblip", K::Flag, W::pngblip, 0, 0},
    {"jpegblip", K::Flag, W::jpegblip, 0, 0},
    {"dibitmap", K::Value, W::dibitmap, 0, 0},
    {"wbitmap", K::Value, W::wbitmap, 0, 0},
    {"wmetafile", K::Value, W::wmetafile, 1, 0},
    {"emfblip", K::Flag, W::emfblip, 0, 0},
    {"macpict", K::Flag, W::macpict, 0, 0},
    {"pmmetafile", K::Value, W::pmmetafile, 0, 0},
    {"picw", K::Value, W::picw, 0, 0},
    {"pich", K::Value, W::pich, 0, 0},
    {"picwgoal", K::Value, W::picwgoal, 0, 0},
    {"pichgoal", K::Value, W::pichgoal, 0, 0},
    {"picscalex", K::Value, W::picscalex, 100, 0},
    {"picscaley", K::Value, W::picscaley, 100, 0},

    // destinations read by the builder
    {"fonttbl", K::Destination, W::fonttbl, 0, 0},
    {"colortbl", K::Destination, W::colortbl, 0, 0},
    {"pict", K::Destination, W::pict, 0, 0},
    {"shppict", K::Destination, W::shppict, 0, 0},
    {"nonshppict", K::Destination, W::nonshppict, 0, 0},
    {"field", K::Destination, W::field, 0, 0},
    {"fldinst", K::Destination, W::fldinst, 0, 0},
    {"fldrslt", K::Destination, W::fldrslt, 0, 0},
    {"pntext", K::Destination, W::pntext, 0, 0},
    {"listtext", K::Destination, W::listtext, 0, 0},
    {"upr", K::Destination, W::upr, 0, 0},
    {"ud", K::Destination, W::ud, 0, 0},
    {"footnote", K::Destination, W::footnote, 0, 0},
    {"nesttableprops", K::Destination, W::nesttableprops, 0, 0},

    // destinations whose content is never shown, whether or not "\*" marks
    // them: broken writers leave the "\*" out
    {"info", K::Destination, W::skipped, 0, 0},
    {"stylesheet", K::Destination, W::skipped, 0, 0},
    {"header", K::Destination, W::skipped, 0, 0},
    {"headerl", K::Destination, W::skipped, 0, 0},
    {"headerr", K::Destination, W::skipped, 0, 0},
    {"headerf", K::Destination, W::skipped, 0, 0},
    {"footer", K::Destination, W::skipped, 0, 0},
    {"footerl", K::Destination, W::skipped, 0, 0},
    {"footerr", K::Destination, W::skipped, 0, 0},
    {"footerf", K::Destination, W::skipped, 0, 0},
    {"annotation", K::Destination, W::skipped, 0, 0},
    {"object", K::Destination, W::skipped, 0, 0},
    {"themedata", K::Destination, W::skipped, 0, 0},
    {"colorschememapping", K::Destination, W::skipped, 0, 0},
    {"datastore", K::Destination, W::skipped, 0, 0},
    {"latentstyles", K::Destination, W::skipped, 0, 0},
    {"listtable", K::Destination, W::skipped, 0, 0},
    {"listoverridetable", K::Destination, W::skipped, 0, 0},
    {"revtbl", K::Destination, W::skipped, 0, 0},
    {"rsidtbl", K::Destination, W::skipped, 0, 0},
    {"filetbl", K::Destination, W::skipped, 0, 0},
    {"pn", K::Destination, W::skipped, 0, 0},
    {"pnseclvl", K::Destination, W::skipped, 0, 0},
    {"template", K::Destination, W::skipped, 0, 0},
    {"do", K::Destination, W::skipped, 0, 0},
    {"xe", K::Destination, W::skipped, 0, 0},
    {"tc", K::Destination, W::skipped, 0, 0},
    {"txe", K::Destination, W::skipped, 0, 0},
    {"bkmkstart", K::Destination, W::skipped, 0, 0},
    {"bkmkend", K::Destination, W::skipped, 0, 0},
    {"nonesttables", K::Destination, W::skipped, 0, 0},
    {"ftnsep", K::Destination, W::skipped, 0, 0},
    {"ftnsepc", K::Destination, W::skipped, 0, 0},
    {"aftnsep", K::Destination, W::skipped, 0, 0},
    {"aftnsepc", K::Destination, W::skipped, 0, 0},
    {"private", K::Destination, W::skipped, 0, 0},
    {"generator", K::Destination, W::skipped, 0, 0},
    {"xmlnstbl", K::Destination, W::skipped, 0, 0},
    {"wgrffmtfilter", K::Destination, W::skipped, 0, 0},
    {"panose", K::Destination, W::skipped, 0, 0},
    {"falt", K::Destination, W::skipped, 0, 0},
    {"fname", K::Destination, W::skipped, 0, 0},
    {"fontemb", K::Destination, W::skipped, 0, 0},
    {"fontfile", K::Destination, W::skipped, 0, 0},
    {"listpicture", K::Destination, W::skipped, 0, 0},
    {"mmathPr", K::Destination, W::skipped, 0, 0},
    {"pgdsctbl", K::Destination, W::skipped, 0, 0},
    {"defchp", K::Destination, W::skipped, 0, 0},
    {"defpap", K::Destination, W::skipped, 0, 0},
    {"userprops", K::Destination, W::skipped, 0, 0},
    {"docvar", K::Destination, W::skipped, 0, 0},
    {"xmlopen", K::Destination, W::skipped, 0, 0},
    {"xmlclose", K::Destination, W::skipped, 0, 0},
    {"xmlattrname", K::Destination, W::skipped, 0, 0},
    {"xmlattrvalue", K::Destination, W::skipped, 0, 0},
    {"fldtype", K::Destination, W::skipped, 0, 0},
    {"atnid", K::Destination, W::skipped, 0, 0},
    {"atnauthor", K::Destination, W::skipped, 0, 0},
    {"atndate", K::Destination, W::skipped, 0, 0},
    {"atnref", K::Destination, W::skipped, 0, 0},
    {"atrfstart", K::Destination, W::skipped, 0, 0},
    {"atrfend", K::Destination, W::skipped, 0, 0},
    {"oldcprops", K::Destination, W::skipped, 0, 0},
    {"oldpprops", K::Destination, W::skipped, 0, 0},
    {"oldsprops", K::Destination, W::skipped, 0, 0},
    {"oldtprops", K::Destination, W::skipped, 0, 0},
    {"protusertbl", K::Destination, W::skipped, 0, 0},
    {"htmltag", K::Destination, W::skipped, 0, 0},
    {"mhtmltag", K::Destination, W::skipped, 0, 0},
};

// The count comes from the array itself, so adding or removing rows keeps it right without a
// separate edit.
constexpr size_t TableSize = sizeof Table / sizeof Table[0];

// The names hashed into a table twice the size of the word list, so that a
// look-up is one hash of a short name and a probe or two.
constexpr size_t HashSlots = 1024;
// At most half the slots are ever filled, so probe chains stay short and at least one slot is
// always empty. Both the build loop and the lookup loop stop only at an empty slot, so without one
// they would never end.
static_assert(HashSlots >= 2 * TableSize);

// Each byte is XORed into the running value, which is then multiplied; the arithmetic wraps as
// unsigned. The function is constexpr, so it can also run at compile time.
constexpr size_t hashOf(std::string_view name)
{
    size_t h = 2166136261u;
    // Each char is cast to unsigned char first, so bytes above 0x7F hash the same whether plain
    // char is signed or not.
    for (const char c : name)
        h = (h ^ static_cast<unsigned char>(c)) * 16777619u;
    return h;
}

// The index holds pointers into Table and never copies or owns the entries.
struct HashedTable
{
    // Value-initialisation makes every slot start as null, and null is what marks a slot as free.
    std::array<const RtfControlWord *, HashSlots> slots{};
    HashedTable()
    {
        // Rows go in in table order, which is what makes an earlier duplicate win, as noted at the
        // table.
        for (const RtfControlWord &entry : Table) {
            // The start slot is the hash modulo 1024. Only the low bits of the hash choose it.
            size_t i = hashOf(entry.name) % HashSlots;
            // This is linear probing: the search steps to the next slot and wraps from the last
            // slot to slot 0. The free slot guaranteed by the static_assert ends the loop.
            while (slots[i])
                i = (i + 1) % HashSlots;
            slots[i] = &entry;
        }
    }
};

} // namespace

// Numbers run from 1 to TableSize, and 0 is kept for null. Keeping TableSize below 0xFFFF lets
// every number fit in a uint16_t.
static_assert(TableSize < 0xFFFF, "a control word's number fits in 16 bits");

std::uint16_t controlWordNumber(const RtfControlWord *entry)
{
    // The pointer difference gives the row's index, so entry must point into Table, as every
    // pointer returned by findControlWord does. Adding 1 keeps 0 free for null. For example, the
    // "rtf" row gives 1 and the "ansi" row gives 2.
    return entry ? std::uint16_t(entry - Table + 1) : 0;
}

const RtfControlWord *controlWordWithNumber(std::uint16_t number)
{
    // This is the inverse of controlWordNumber. Both 0 and any number above TableSize give null,
    // so a stored 0 round-trips to null. For example, TableSize gives the last row, and TableSize
    // + 1 gives null.
    return number > 0 && number <= TableSize ? &Table[number - 1] : nullptr;
}

const RtfControlWord *findControlWord(std::string_view name)
{
    // The function-local static is built on the first call only, and C++ makes that first
    // construction thread-safe. Later calls reuse the same index.
    static const HashedTable table;
    // The loop walks from the name's start slot until it reaches an empty slot. An unknown name
    // therefore costs one hash plus the length of its chain.
    for (size_t i = hashOf(name) % HashSlots; table.slots[i]; i = (i + 1) % HashSlots) {
        // Names are short: compared in place, not through a library call.
        const std::string_view candidate = table.slots[i]->name;
        // Comparing lengths first means the byte loop below never reads past the end of the
        // candidate name. Most candidates with a different name are also rejected here.
        if (candidate.size() != name.size())
            continue;
        size_t k = 0;
        // The loop counts how many leading bytes agree, stopping at the first byte that differs.
        while (k < name.size() && name[k] == candidate[k])
            ++k;
        // Reaching the full length means every byte matched. Together with the equal lengths, that
        // makes the names identical.
        if (k == name.size())
            return table.slots[i];
    }
    // Null tells the caller that the word has no row in the table.
    return nullptr;
}

} // namespace richtext
