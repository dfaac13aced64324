#pragma once

#include <QByteArrayView>

// Whether `label` names an encoding that the web engine reads a page in when the page names
// it: the labels of the Encoding Standard, letter case and ASCII whitespace around the name
// ignored. Names that other decoders know ("koi8r", "utf_8") are no labels there.
bool IsEncodingLabel(QByteArrayView label);
