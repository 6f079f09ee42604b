#pragma once
// Reading settings files without trusting their stored values.
//
// QSettings decodes a value that begins with "@" by itself: "@Variant(...)"
// is a raw QDataStream that Qt reads with its counts and nesting unchecked (a
// file can make it reserve gigabytes, or recurse until the stack overflows).
// So the reader hands QSettings a copy of the file in which no value can begin
// with "@", and decodes the stored forms here, after checking them.
#include <QByteArray>
#include <QVariant>

namespace IniStored {

// The file with every "@" that QSettings would see in a value (the byte
// itself, or an escape "\x.." or "\ooo" that makes one) replaced by a stand-in
// character that decodeRead turns back into "@". The layout of lines, keys and
// values is unchanged.
QByteArray hideAtSigns(const QByteArray &file);

// What QSettings gave for a value of the hidden copy (a text or a list of
// texts), decoded as QSettings decodes the stored forms: "@@" for a leading
// "@", "@Invalid()", "@ByteArray(...)", "@String(...)", "@Variant(...)". A variant stream of a
// type a settings value can hold, whose counts fit its bytes and whose lists
// nest no deeper than a few levels, is read; any other gives an invalid value.
QVariant decodeRead(const QVariant &read);

// A value of a key that is no setting (another group, an unknown name), read
// from the hidden copy, as it is carried into a saved file: decoded as
// decodeRead does when that gives a value, else the stored text itself (the
// stand-ins turned back into "@"), which the writer then keeps as plain text.
QVariant carriedValue(const QVariant &read);

// True when payload is such a variant stream (QDataStream::Qt_4_0).
bool isSafeVariantStream(const QByteArray &payload);

} // namespace IniStored
