/*
 * Normalises the language codes a job gives and maps two-letter codes to three-letter ones. A job
 * code is split at its first hyphen, or else its first underscore, into a lower-case language and
 * an upper-case region. A two-letter code is looked up by binary search in a static table, which
 * must stay sorted by its two-letter column because the search relies on that order.
 */
#include "core/service/LanguageCodes.h"

#include <algorithm>
#include <iterator>

namespace {

// One table row; both members point at string literals, so rows never own or free memory.
struct CodePair
{
    const char* twoLetter;
    const char* threeLetter;
};

// ISO 639-1 and the ISO 639-2/T code of the same language, sorted by the first.
const CodePair kCodes[] = {
    {"aa", "aar"}, {"ab", "abk"}, {"ae", "ave"}, {"af", "afr"}, {"ak", "aka"}, {"am", "amh"}, {"an", "arg"},
    {"ar", "ara"}, {"as", "asm"}, {"av", "ava"}, {"ay", "aym"}, {"az", "aze"}, {"ba", "bak"}, {"be", "bel"},
    {"bg", "bul"}, {"bh", "bih"}, {"bi", "bis"}, {"bm", "bam"}, {"bn", "ben"}, {"bo", "bod"}, {"br", "bre"},
    {"bs", "bos"}, {"ca", "cat"}, {"ce", "che"}, {"ch", "cha"}, {"co", "cos"}, {"cr", "cre"}, {"cs", "ces"},
    {"cu", "chu"}, {"cv", "chv"}, {"cy", "cym"}, {"da", "dan"}, {"de", "deu"}, {"dv", "div"}, {"dz", "dzo"},
    {"ee", "ewe"}, {"el", "ell"}, {"en", "eng"}, {"eo", "epo"}, {"es", "spa"}, {"et", "est"}, {"eu", "eus"},
    {"fa", "fas"}, {"ff", "ful"}, {"fi", "fin"}, {"fj", "fij"}, {"fo", "fao"}, {"fr", "fra"}, {"fy", "fry"},
    {"ga", "gle"}, {"gd", "gla"}, {"gl", "glg"}, {"gn", "grn"}, {"gu", "guj"}, {"gv", "glv"}, {"ha", "hau"},
    {"he", "heb"}, {"hi", "hin"}, {"ho", "hmo"}, {"hr", "hrv"}, {"ht", "hat"}, {"hu", "hun"}, {"hy", "hye"},
    {"hz", "her"}, {"ia", "ina"}, {"id", "ind"}, {"ie", "ile"}, {"ig", "ibo"}, {"ii", "iii"}, {"ik", "ipk"},
    {"io", "ido"}, {"is", "isl"}, {"it", "ita"}, {"iu", "iku"}, {"ja", "jpn"}, {"jv", "jav"}, {"ka", "kat"},
    {"kg", "kon"}, {"ki", "kik"}, {"kj", "kua"}, {"kk", "kaz"}, {"kl", "kal"}, {"km", "khm"}, {"kn", "kan"},
    {"ko", "kor"}, {"kr", "kau"}, {"ks", "kas"}, {"ku", "kur"}, {"kv", "kom"}, {"kw", "cor"}, {"ky", "kir"},
    {"la", "lat"}, {"lb", "ltz"}, {"lg", "lug"}, {"li", "lim"}, {"ln", "lin"}, {"lo", "lao"}, {"lt", "lit"},
    {"lu", "lub"}, {"lv", "lav"}, {"mg", "mlg"}, {"mh", "mah"}, {"mi", "mri"}, {"mk", "mkd"}, {"ml", "mal"},
    {"mn", "mon"}, {"mr", "mar"}, {"ms", "msa"}, {"mt", "mlt"}, {"my", "mya"}, {"na", "nau"}, {"nb", "nob"},
    {"nd", "nde"}, {"ne", "nep"}, {"ng", "ndo"}, {"nl", "nld"}, {"nn", "nno"}, {"no", "nor"}, {"nr", "nbl"},
    {"nv", "nav"}, {"ny", "nya"}, {"oc", "oci"}, {"oj", "oji"}, {"om", "orm"}, {"or", "ori"}, {"os", "oss"},
    {"pa", "pan"}, {"pi", "pli"}, {"pl", "pol"}, {"ps", "pus"}, {"pt", "por"}, {"qu", "que"}, {"rm", "roh"},
    {"rn", "run"}, {"ro", "ron"}, {"ru", "rus"}, {"rw", "kin"}, {"sa", "san"}, {"sc", "srd"}, {"sd", "snd"},
    {"se", "sme"}, {"sg", "sag"}, {"sh", "hbs"}, {"si", "sin"}, {"sk", "slk"}, {"sl", "slv"}, {"sm", "smo"},
    {"sn", "sna"}, {"so", "som"}, {"sq", "sqi"}, {"sr", "srp"}, {"ss", "ssw"}, {"st", "sot"}, {"su", "sun"},
    {"sv", "swe"}, {"sw", "swa"}, {"ta", "tam"}, {"te", "tel"}, {"tg", "tgk"}, {"th", "tha"}, {"ti", "tir"},
    {"tk", "tuk"}, {"tl", "tgl"}, {"tn", "tsn"}, {"to", "ton"}, {"tr", "tur"}, {"ts", "tso"}, {"tt", "tat"},
    {"tw", "twi"}, {"ty", "tah"}, {"ug", "uig"}, {"uk", "ukr"}, {"ur", "urd"}, {"uz", "uzb"}, {"ve", "ven"},
    {"vi", "vie"}, {"vo", "vol"}, {"wa", "wln"}, {"wo", "wol"}, {"xh", "xho"}, {"yi", "yid"}, {"yo", "yor"},
    {"za", "zha"}, {"zh", "zho"}, {"zu", "zul"}};

} // namespace

JobLanguage jobLanguage(const QString& code)
{
    // Surrounding whitespace goes first, so " pt-BR " splits like "pt-BR".
    const QString trimmed = code.trimmed();
    // A hyphen wins over an underscore: "zh-Hant_TW" cuts at the hyphen, giving language "zh" and
    // region "HANT_TW".
    qsizetype cut = trimmed.indexOf(u'-');
    if (cut < 0)
        cut = trimmed.indexOf(u'_');
    // Without a separator the whole code is the language and the region stays empty; an empty
    // input gives two empty strings.
    if (cut < 0)
        return {trimmed.toLower(), QString()};
    // Example: "pt_br" cuts at index 2, giving "pt" and "BR".
    return {trimmed.left(cut).toLower(), trimmed.mid(cut + 1).toUpper()};
}

QString threeLetterCode(const QString& twoLetter)
{
    // The match compares bytes and is case sensitive, so "EN" finds no row.
    const QByteArray key = twoLetter.toLatin1();
    // lower_bound wants "row before key", which is the key comparing greater than the row's code;
    // the result is the first row not less than the key, or the end.
    const auto found = std::lower_bound(std::begin(kCodes), std::end(kCodes), key,
                                        [](const CodePair& pair, const QByteArray& code) { return code > pair.twoLetter; });
    // lower_bound gives only an insertion point, so equality is checked: a missing code lands on
    // the next larger row and fails here.
    if (found != std::end(kCodes) && key == found->twoLetter)
        return QString::fromLatin1(found->threeLetter);
    // Unknown codes, including empty or longer ones, come back unchanged.
    return twoLetter;
}
