#pragma once

#include <QByteArrayView>

// Whether the bytes of an HTML page name their own charset where the web engine looks for
// it, so that the engine reads the page in that charset rather than in the one it falls
// back on: a byte-order mark; in a page of 8 bytes or more, an XML declaration with
// encoding="…" at the page's first byte, or the start of one in UTF-16 without a byte-order
// mark; or a meta element (charset="…", or http-equiv="Content-Type" with
// content="…; charset=…"), naming an encoding the engine knows by that label. The engine
// looks for the meta element as far as the first 1024 bytes go, and further on until an
// element that does not belong to the head begins; it reads the tags as its tokenizer does,
// passing over comments and the text of scripts, style sheets and titles. Of repeated
// attributes of a meta element the engine takes the last. Linear in the page's length.
bool HtmlDeclaresCharset(QByteArrayView page);
