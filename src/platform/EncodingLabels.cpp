#include "platform/EncodingLabels.h"

#include <QByteArray>
#include <QSet>

namespace {

bool isAsciiWhitespace(char c)
{
    return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\f';
}

QByteArrayView trimmedOfAsciiWhitespace(QByteArrayView text)
{
    while (!text.isEmpty() && isAsciiWhitespace(text.front()))
        text = text.sliced(1);
    while (!text.isEmpty() && isAsciiWhitespace(text.back()))
        text.chop(1);
    return text;
}

QByteArray asciiLower(QByteArrayView text)
{
    QByteArray lower = text.toByteArray();
    for (char &c : lower) {
        if (c >= 'A' && c <= 'Z')
            c = char(c - 'A' + 'a');
    }
    return lower;
}

// The labels of the Encoding Standard, a line for each encoding (UTF-8, IBM866, ISO-8859-2
// to -15, KOI8-R and -U, macintosh, windows-874 and -1250 to -1258, x-mac-cyrillic, GBK,
// gb18030, Big5, EUC-JP, ISO-2022-JP, Shift_JIS, EUC-KR, replacement, UTF-16BE and LE,
// x-user-defined). The engine lacks ISO-8859-16 and the label "koi8-ru" of KOI8-U, so they
// are left out: a page that names them is read as one that names nothing.
const QSet<QByteArray> &encodingLabels()
{
    static const QSet<QByteArray> labels = {
        "unicode-1-1-utf-8", "unicode11utf8", "unicode20utf8", "utf-8", "utf8", "x-unicode20utf8",
        "866", "cp866", "csibm866", "ibm866",
        "csisolatin2", "iso-8859-2", "iso-ir-101", "iso8859-2", "iso88592", "iso_8859-2",
        "iso_8859-2:1987", "l2", "latin2",
        "csisolatin3", "iso-8859-3", "iso-ir-109", "iso8859-3", "iso88593", "iso_8859-3",
        "iso_8859-3:1988", "l3", "latin3",
        "csisolatin4", "iso-8859-4", "iso-ir-110", "iso8859-4", "iso88594", "iso_8859-4",
        "iso_8859-4:1988", "l4", "latin4",
        "csisolatincyrillic", "cyrillic", "iso-8859-5", "iso-ir-144", "iso8859-5", "iso88595",
        "iso_8859-5", "iso_8859-5:1988",
        "arabic", "asmo-708", "csiso88596e", "csiso88596i", "csisolatinarabic", "ecma-114",
        "iso-8859-6", "iso-8859-6-e", "iso-8859-6-i", "iso-ir-127", "iso8859-6", "iso88596",
        "iso_8859-6", "iso_8859-6:1987",
        "csisolatingreek", "ecma-118", "elot_928", "greek", "greek8", "iso-8859-7", "iso-ir-126",
        "iso8859-7", "iso88597", "iso_8859-7", "iso_8859-7:1987", "sun_eu_greek",
        "csiso88598e", "csisolatinhebrew", "hebrew", "iso-8859-8", "iso-8859-8-e", "iso-ir-138",
        "iso8859-8", "iso88598", "iso_8859-8", "iso_8859-8:1988", "visual",
        "csiso88598i", "iso-8859-8-i", "logical",
        "csisolatin6", "iso-8859-10", "iso-ir-157", "iso8859-10", "iso885910", "l6", "latin6",
        "iso-8859-13", "iso8859-13", "iso885913",
        "iso-8859-14", "iso8859-14", "iso885914",
        "csisolatin9", "iso-8859-15", "iso8859-15", "iso885915", "iso_8859-15", "l9",
        "cskoi8r", "koi", "koi8", "koi8-r", "koi8_r",
        "koi8-u",
        "csmacintosh", "mac", "macintosh", "x-mac-roman",
        "dos-874", "iso-8859-11", "iso8859-11", "iso885911", "tis-620", "windows-874",
        "cp1250", "windows-1250", "x-cp1250",
        "cp1251", "windows-1251", "x-cp1251",
        "ansi_x3.4-1968", "ascii", "cp1252", "cp819", "csisolatin1", "ibm819", "iso-8859-1",
        "iso-ir-100", "iso8859-1", "iso88591", "iso_8859-1", "iso_8859-1:1987", "l1", "latin1",
        "us-ascii", "windows-1252", "x-cp1252",
        "cp1253", "windows-1253", "x-cp1253",
        "cp1254", "csisolatin5", "iso-8859-9", "iso-ir-148", "iso8859-9", "iso88599", "iso_8859-9",
        "iso_8859-9:1989", "l5", "latin5", "windows-1254", "x-cp1254",
        "cp1255", "windows-1255", "x-cp1255",
        "cp1256", "windows-1256", "x-cp1256",
        "cp1257", "windows-1257", "x-cp1257",
        "cp1258", "windows-1258", "x-cp1258",
        "x-mac-cyrillic", "x-mac-ukrainian",
        "chinese", "csgb2312", "csiso58gb231280", "gb2312", "gb_2312", "gb_2312-80", "gbk",
        "iso-ir-58", "x-gbk",
        "gb18030",
        "big5", "big5-hkscs", "cn-big5", "csbig5", "x-x-big5",
        "cseucpkdfmtjapanese", "euc-jp", "x-euc-jp",
        "csiso2022jp", "iso-2022-jp",
        "csshiftjis", "ms932", "ms_kanji", "shift-jis", "shift_jis", "sjis", "windows-31j", "x-sjis",
        "cseuckr", "csksc56011987", "euc-kr", "iso-ir-149", "korean", "ks_c_5601-1987",
        "ks_c_5601-1989", "ksc5601", "ksc_5601", "windows-949",
        "csiso2022kr", "hz-gb-2312", "iso-2022-cn", "iso-2022-cn-ext", "iso-2022-kr", "replacement",
        "unicodefffe", "utf-16be",
        "csunicode", "iso-10646-ucs-2", "ucs-2", "unicode", "unicodefeff", "utf-16", "utf-16le",
        "x-user-defined",
    };
    return labels;
}

// The further names the engine knows: the aliases of the converters of the system's ICU
// library that it reads pages with (IBM code pages, Mac code pages, EBCDIC and others), less
// those it refuses, such as "8859_1", and a few names it adds ("maccyrillic",
// "wincyrillic"). Found by showing each name to the engine.
const QSet<QByteArray> &converterNames()
{
    static const QSet<QByteArray> names = {
        "037", "1026", "1047", "1089", "1383", "273", "277", "278", "280", "284", "285", "297",
        "420", "424", "437", "500", "5601", "646", "775", "819", "838", "850", "851", "852", "855",
        "857", "860", "861", "862", "863", "865", "868", "869", "871", "8859_13", "8859_15",
        "8859_2", "8859_3", "8859_4", "8859_5", "8859_6", "8859_7", "8859_8", "8859_9", "912",
        "913", "914", "915", "920", "921", "923", "970", "adobe-standard-encoding", "ansi1251",
        "ansi_x3.4-1986", "ascii7", "big5hk", "bocu-1", "ccsid00858", "ccsid01140", "ccsid01141",
        "ccsid01142", "ccsid01143", "ccsid01144", "ccsid01145", "ccsid01146", "ccsid01147",
        "ccsid01148", "ccsid01149", "cesu-8", "cn-gb", "cp-ar", "cp-gr", "cp-is", "cp00858",
        "cp01140", "cp01141", "cp01142", "cp01143", "cp01144", "cp01145", "cp01146", "cp01147",
        "cp01148", "cp01149", "cp037", "cp1026", "cp1047", "cp1089", "cp1140", "cp1141", "cp1142",
        "cp1143", "cp1144", "cp1145", "cp1146", "cp1147", "cp1148", "cp1149", "cp1200", "cp1201",
        "cp1208", "cp1363", "cp1383", "cp273", "cp277", "cp278", "cp280", "cp284", "cp285",
        "cp290", "cp297", "cp367", "cp37", "cp420", "cp424", "cp437", "cp500", "cp775", "cp838",
        "cp850", "cp851", "cp852", "cp855", "cp857", "cp858", "cp860", "cp861", "cp862", "cp863",
        "cp864", "cp865", "cp868", "cp869", "cp870", "cp871", "cp874", "cp878", "cp912", "cp913",
        "cp914", "cp915", "cp918", "cp920", "cp921", "cp923", "cp932", "cp936", "cp943c", "cp970",
        "cpibm284", "cpibm285", "cpibm297", "cpibm37", "csadobestandardencoding", "csascii",
        "csbocu-1", "csgb231280", "cshproman8", "csibm037", "csibm1026", "csibm273", "csibm277",
        "csibm278", "csibm280", "csibm284", "csibm285", "csibm290", "csibm297", "csibm420",
        "csibm424", "csibm500", "csibm855", "csibm857", "csibm860", "csibm861", "csibm863",
        "csibm864", "csibm865", "csibm868", "csibm869", "csibm870", "csibm871", "csibm918",
        "csibmthai", "csiso2022cn", "csiso2022jp2", "csisolatin0", "csjisencoding",
        "cspc775baltic", "cspc850multilingual", "cspc851", "cspc862latinhebrew",
        "cspc8codepage437", "cspcp852", "cspcp855", "cswindows31j", "dos-862", "ebcdic-cp-ar1",
        "ebcdic-cp-ar2", "ebcdic-cp-be", "ebcdic-cp-ca", "ebcdic-cp-ch", "ebcdic-cp-dk",
        "ebcdic-cp-es", "ebcdic-cp-fi", "ebcdic-cp-fr", "ebcdic-cp-gb", "ebcdic-cp-he",
        "ebcdic-cp-is", "ebcdic-cp-it", "ebcdic-cp-nl", "ebcdic-cp-no", "ebcdic-cp-roece",
        "ebcdic-cp-se", "ebcdic-cp-us", "ebcdic-cp-wt", "ebcdic-cp-yu", "ebcdic-de",
        "ebcdic-de-273+euro", "ebcdic-dk", "ebcdic-dk-277+euro", "ebcdic-es-284+euro",
        "ebcdic-fi-278+euro", "ebcdic-fr-297+euro", "ebcdic-gb", "ebcdic-gb-285+euro",
        "ebcdic-international-500+euro", "ebcdic-is", "ebcdic-is-871+euro", "ebcdic-it-280+euro",
        "ebcdic-jp-kana", "ebcdic-no-277+euro", "ebcdic-se-278+euro", "ebcdic-sv",
        "ebcdic-us-37+euro", "ecma-128", "euc-cn", "euc-jp-2007", "eucjis", "eucth",
        "extended_unix_code_packed_format_for_japanese", "gb2312-1980", "gb2312.1980-0", "hebrew8",
        "hkscs-big5", "hp-roman8", "hp15cn", "hz", "ibm-037", "ibm-1026", "ibm-1026_p100-1995",
        "ibm-1047", "ibm-1047_p100-1995", "ibm-1051", "ibm-1051_p100-1995", "ibm-1089",
        "ibm-1089_p100-1995", "ibm-1140", "ibm-1140_p100-1997", "ibm-1141", "ibm-1141_p100-1997",
        "ibm-1142", "ibm-1142_p100-1997", "ibm-1143", "ibm-1143_p100-1997", "ibm-1144",
        "ibm-1144_p100-1997", "ibm-1145", "ibm-1145_p100-1997", "ibm-1146", "ibm-1146_p100-1997",
        "ibm-1147", "ibm-1147_p100-1997", "ibm-1148", "ibm-1148_p100-1997", "ibm-1149",
        "ibm-1149_p100-1997", "ibm-1168", "ibm-1168_p100-2002", "ibm-1200", "ibm-1201", "ibm-1202",
        "ibm-1203", "ibm-1204", "ibm-1205", "ibm-1208", "ibm-1209", "ibm-1212", "ibm-1213",
        "ibm-1214", "ibm-1215", "ibm-1276", "ibm-1276_p100-1995", "ibm-13488", "ibm-13489",
        "ibm-13490", "ibm-13491", "ibm-13496", "ibm-13497", "ibm-1363", "ibm-1363_p11b-1998",
        "ibm-1363_vsub_vpua", "ibm-1375", "ibm-1375_p100-2008", "ibm-1383", "ibm-1383_p110-1999",
        "ibm-1383_vpua", "ibm-1392", "ibm-17584", "ibm-17585", "ibm-17586", "ibm-17587",
        "ibm-17592", "ibm-17593", "ibm-21680", "ibm-21681", "ibm-21682", "ibm-21683", "ibm-25776",
        "ibm-25777", "ibm-25778", "ibm-25779", "ibm-273", "ibm-273_p100-1995", "ibm-277",
        "ibm-277_p100-1995", "ibm-278", "ibm-278_p100-1995", "ibm-280", "ibm-280_p100-1995",
        "ibm-284", "ibm-284_p100-1995", "ibm-285", "ibm-285_p100-1995", "ibm-290",
        "ibm-290_p100-1995", "ibm-297", "ibm-297_p100-1995", "ibm-29872", "ibm-29873", "ibm-29874",
        "ibm-29875", "ibm-367", "ibm-37", "ibm-37_p100-1995", "ibm-420", "ibm-420_x120-1999",
        "ibm-424", "ibm-424_p100-1995", "ibm-437", "ibm-437_p100-1995", "ibm-500",
        "ibm-500_p100-1995", "ibm-5012", "ibm-5012_p100-1999", "ibm-5054", "ibm-5304", "ibm-5305",
        "ibm-5346", "ibm-5346_p100-1998", "ibm-5347", "ibm-5347_p100-1998", "ibm-5348",
        "ibm-5348_p100-1997", "ibm-5349", "ibm-5349_p100-1998", "ibm-5350", "ibm-5350_p100-1998",
        "ibm-5354", "ibm-5354_p100-1998", "ibm-5478", "ibm-5478_p100-1995", "ibm-61955",
        "ibm-61956", "ibm-775", "ibm-775_p100-1996", "ibm-819", "ibm-838", "ibm-838_p100-1995",
        "ibm-850", "ibm-850_p100-1995", "ibm-851", "ibm-851_p100-1995", "ibm-852",
        "ibm-852_p100-1995", "ibm-855", "ibm-855_p100-1995", "ibm-857", "ibm-857_p100-1995",
        "ibm-858", "ibm-858_p100-1997", "ibm-860", "ibm-860_p100-1995", "ibm-861",
        "ibm-861_p100-1995", "ibm-862", "ibm-862_p100-1995", "ibm-863", "ibm-863_p100-1995",
        "ibm-864", "ibm-864_x110-1999", "ibm-865", "ibm-865_p100-1995", "ibm-866",
        "ibm-866_p100-1995", "ibm-868", "ibm-868_p100-1995", "ibm-869", "ibm-869_p100-1995",
        "ibm-870", "ibm-870_p100-1995", "ibm-871", "ibm-871_p100-1995", "ibm-874",
        "ibm-874_p100-1995", "ibm-878", "ibm-878_p100-1996", "ibm-9005", "ibm-9005_x110-2007",
        "ibm-9030", "ibm-9066", "ibm-912", "ibm-912_p100-1995", "ibm-913", "ibm-913_p100-2000",
        "ibm-914", "ibm-914_p100-1995", "ibm-915", "ibm-915_p100-1995", "ibm-918",
        "ibm-918_p100-1995", "ibm-920", "ibm-920_p100-1995", "ibm-921", "ibm-921_p100-1995",
        "ibm-923", "ibm-923_p100-1998", "ibm-9400", "ibm-943", "ibm-943_p15a-2003",
        "ibm-943_vsub_vpua", "ibm-943c", "ibm-9447", "ibm-9447_p100-2002", "ibm-9448",
        "ibm-9448_x100-2005", "ibm-9449", "ibm-9449_p100-2002", "ibm-970",
        "ibm-970_p110_p110-2006_u2", "ibm-970_vpua", "ibm-euccn", "ibm-euckr", "ibm-thai",
        "ibm00858", "ibm01140", "ibm01141", "ibm01142", "ibm01143", "ibm01144", "ibm01145",
        "ibm01146", "ibm01147", "ibm01148", "ibm01149", "ibm037", "ibm1026", "ibm1047", "ibm273",
        "ibm277", "ibm278", "ibm280", "ibm284", "ibm285", "ibm290", "ibm297", "ibm367", "ibm420",
        "ibm424", "ibm437", "ibm500", "ibm775", "ibm838", "ibm850", "ibm851", "ibm852", "ibm855",
        "ibm857", "ibm860", "ibm861", "ibm862", "ibm863", "ibm864", "ibm865", "ibm868", "ibm869",
        "ibm870", "ibm871", "ibm918", "iso-2022-jp-1", "iso-2022-jp-2", "iso-8859_10-1998",
        "iso-8859_14-1998", "iso-celtic", "iso-ir-199", "iso-ir-6", "iso646-us", "iso8859-8-i",
        "iso8859_15_fdis", "iso_646.irv:1983", "iso_646.irv:1991", "iso_8859-10:1992",
        "iso_8859-14:1998", "jis", "jis_encoding", "ksc", "l8", "latin-9", "latin0", "latin8",
        "mac-cyrillic", "macce", "maccentraleurope", "maccy", "maccyrillic", "macgr",
        "macos-0_2-10.2", "macos-29-10.2", "macos-35-10.2", "macos-6_2-10.4", "macos-7_3-10.2",
        "macroman", "mactr", "ms936", "ms949", "ms950", "pc-multilingual-850+euro", "pck", "r8",
        "roman8", "scsu", "tis620.2533", "turkish", "turkish8", "ujis", "unicode-1-1-utf-7",
        "unicode-2-0-utf-7", "unicode-2-0-utf-8", "unicodebigunmarked", "unicodelittleunmarked",
        "us", "utf-7", "utf16_bigendian", "utf16_littleendian", "winarabic", "winbaltic",
        "wincyrillic", "windows-10000", "windows-10006", "windows-10007", "windows-10029",
        "windows-10081", "windows-1200", "windows-1201", "windows-20127", "windows-20866",
        "windows-21866", "windows-28592", "windows-28593", "windows-28594", "windows-28595",
        "windows-28596", "windows-28597", "windows-28598", "windows-28599", "windows-28603",
        "windows-28605", "windows-437", "windows-51949", "windows-54936", "windows-65000",
        "windows-65001", "windows-775", "windows-850", "windows-852", "windows-855", "windows-857",
        "windows-858", "windows-861", "windows-862", "windows-866", "windows-869", "windows-932",
        "windows-936", "windows-936-2000", "windows-949-2000", "windows-950", "windows-950-2000",
        "wingreek", "winhebrew", "winlatin2", "winturkish", "winvietnamese", "x-big5", "x-euc",
        "x-euc-cn", "x-ibm1363c", "x-ibm874", "x-ibm921", "x-ibm970", "x-iso-2022-cn-gb",
        "x-iso-8859-6s", "x-jisautodetect", "x-ksc5601", "x-mac-ce", "x-mac-centraleurroman",
        "x-mac-greek", "x-mac-turkish", "x-maccentraleurope", "x-maccyrillic", "x-macgreek",
        "x-macroman", "x-macturkish", "x-macukraine", "x-ms-cp932", "x-ms932_0213", "x-roman8",
        "x-uhc", "x-utf-16be", "x-utf-16le", "x-utf_8j", "x-windows-1256s", "x-windows-50220",
        "x-windows-50221", "x-windows-949", "x-windows-950", "x-windows-iso2022jp",
    };
    return names;
}

} // namespace

bool IsEncodingName(QByteArrayView name)
{
    if (name.isEmpty())
        return false;
    const QByteArray lower = asciiLower(name);
    return encodingLabels().contains(lower) || converterNames().contains(lower);
}

bool IsEncodingLabel(QByteArrayView label)
{
    return IsEncodingName(trimmedOfAsciiWhitespace(label));
}
