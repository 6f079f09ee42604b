/*
 * Prints similarity values through a printf format that is checked before each use, since asprintf
 * would read arguments that a wrong conversion asks for.
 */
#include "core/SimText.h"

#include "app/IniMng.h"

#include <QRegularExpression>

namespace {

const QByteArray kDefaultFormat("%4.2f");

} // namespace

bool isSimValueFormat(const QString &format)
{
    // \z, unlike $, also refuses a trailing newline. "%5.1f" passes; "%s", "%100f" and "%f%f" do
    // not.
    static const QRegularExpression one(QStringLiteral("\\A%[-+ #0]*[0-9]{0,2}(\\.[0-9]{0,2})?[feg]\\z"));
    return one.match(format).hasMatch();
}

QByteArray simValueFormat()
{
    const QString format = IniMng::getString(SIM_VAL_FORMAT);
    return isSimValueFormat(format) ? format.toLatin1() : kDefaultFormat;
}

QByteArray simValueText(float value, const QByteArray &format)
{
    const QByteArray &used = isSimValueFormat(QString::fromLatin1(format)) ? format : kDefaultFormat;
    return QString::asprintf(used.constData(), double(value)).toLatin1();
}

QByteArray simValueText(float value)
{
    return simValueText(value, simValueFormat());
}

QByteArray folderSimText(float s1, float s2)
{
    // Fetched once, so both halves share one format: 0.5 and 1 give "0.50/1.00" by default.
    const QByteArray format = simValueFormat();
    return simValueText(s1, format) + '/' + simValueText(s2, format);
}
