#pragma once

#include <QByteArrayView>

// Whether `name` names an encoding that the web engine reads a page in when the page names
// it, letter case ignored: the labels of the Encoding Standard and the further names of the
// converters the engine reads pages with ("ibm-866", "cp878", "maccyrillic"). Names that
// only other decoders know ("koi8r", "utf_8") are none.
bool IsEncodingName(QByteArrayView name);
// The same for a label that a meta element gives: ASCII whitespace around it is no part of
// the name.
bool IsEncodingLabel(QByteArrayView label);
