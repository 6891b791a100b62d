#pragma once
#include <cstdint>
#include <string_view>

// The control words the reader acts on, in one table. Words not in the table
// are ignored (or, after "\*", skip their whole group).
namespace richtext {

enum class RtfKind : std::uint8_t {
    Flag,        // acts without a parameter (\pard, \ql)
    Value,       // carries a number (\fs24); a missing number means the default
    Toggle,      // on without a number or with a non-zero one, off with 0 (\b, \b0)
    Destination, // starts a destination: the rest of the group is read differently
    Symbol,      // stands for a character or a break (\emdash, \par, \cell)
};

enum class RtfWord : std::uint16_t {
    // document
    rtf, ansi, mac, pc, pca, ansicpg, deff, uc, u, star,
    // font and colour tables
    f, fcharset, cpg, fnil, froman, fswiss, fmodern, fscript, fdecor, ftech, fbidi,
    red, green, blue,
    // character formatting
    plain, fs, b, i, ul, uld, uldash, uldashd, uldashdd, uldb, ulhwave, ulldash, ulnone,
    ulth, ulthd, ulthdash, ulwave, ulw, strike, striked, super, sub, nosupersub, up, dn,
    cf, cb, highlight, chcbpat, v, rtlch, ltrch, af, afs, caps, scaps,
    // paragraph formatting
    pard, ql, qc, qr, qj, qd, li, ri, lin, rin, fi, sb, sa, sl, slmult, rtlpar, ltrpar,
    intbl, pagebb, itap,
    // tables
    trowd, cellx, trgaph,
    // characters and breaks
    par, sect, line, tab, page, cell, row, nestcell, nestrow,
    chftn, emdash, endash, lquote, rquote, ldblquote, rdblquote, bullet,
    nbsp, nbhyphen, softhyphen, zwj, zwnj, ltrmark, rtlmark, enspace, emspace, qmspace,
    // pictures
    pngblip, jpegblip, dibitmap, wbitmap, wmetafile, emfblip, macpict, pmmetafile,
    picw, pich, picwgoal, pichgoal, picscalex, picscaley,
    // destinations
    fonttbl, colortbl, pict, shppict, nonshppict, field, fldinst, fldrslt, pntext, listtext,
    upr, ud, footnote, nesttableprops, skipped, // "skipped": a destination whose content is never shown
};

struct RtfControlWord
{
    std::string_view name;
    RtfKind kind;
    RtfWord word;
    int defaultValue; // Value words: the value when no number is given
    char16_t character; // Symbol words that stand for one character
};

// The table entry for a control word or control symbol, or null.
const RtfControlWord *findControlWord(std::string_view name);

// An entry's place in the table, from 1 (0 for null), and back: a short
// stand-in for an entry where many are kept.
std::uint16_t controlWordNumber(const RtfControlWord *entry);
const RtfControlWord *controlWordWithNumber(std::uint16_t number);

} // namespace richtext
