/*
 * Turns the launcher's argument list into a page address, an application name and a to-front flag.
 * One pass sorts each argument by its text and the checks for missing parts follow the loop, so
 * the switches and the address may come in any order. The fields form a complete request only when
 * parse returns true.
 */
#include "kdemolaunchrequest.h"

#include <QByteArray>

namespace {
const QString kPageBrowserSwitch = QStringLiteral("/pyrander");
const QString kToFrontSwitch = QStringLiteral("/:showtofront");

// The result is false in every case, so parse can store the reason and leave in one statement;
// error may be null.
bool fail(QString *error, const QString &reason)
{
    if (error)
        *error = reason;
    return false;
}
} // namespace

QString KDemoLaunchRequest::pageBrowserPrefix()
{
    return QStringLiteral("plugin://pageBrowser?");
}

bool KDemoLaunchRequest::parse(const QStringList &arguments, QString *error)
{
    *this = KDemoLaunchRequest();
    bool pageBrowser = false;
    bool addressSeen = false;
    for (int i = 0; i < arguments.size(); ++i) {
        const QString &argument = arguments.at(i);
        if (argument == kPageBrowserSwitch) {
            if (pageBrowser)
                return fail(error, QStringLiteral("%1 given twice").arg(argument));
            pageBrowser = true;
        } else if (argument == kToFrontSwitch) {
            if (m_toFront)
                return fail(error, QStringLiteral("%1 given twice").arg(argument));
            m_toFront = true;
        } else if (argument.startsWith(pageBrowserPrefix())) {
            if (addressSeen)
                return fail(error, QStringLiteral("more than one page-browser address"));
            addressSeen = true;
            const QByteArray encoded = argument.mid(pageBrowserPrefix().size()).toLatin1();
            const QByteArray::FromBase64Result decoded = QByteArray::fromBase64Encoding(
                encoded, QByteArray::Base64Encoding | QByteArray::AbortOnBase64DecodingErrors);
            // An empty encoded part decodes without an error and is caught by the blank check
            // below.
            if (!decoded)
                return fail(error, QStringLiteral("the page-browser address is not Base64"));
            const QString address = QString::fromUtf8(*decoded);
            // fromUtf8 replaces invalid bytes instead of failing; encoding the text again and
            // comparing reveals them.
            if (address.toUtf8() != *decoded)
                return fail(error, QStringLiteral("the page-browser address is not UTF-8"));
            if (address.trimmed().isEmpty())
                return fail(error, QStringLiteral("the page-browser address is empty"));
            m_address = address;
        } else if (i == 0 && argument.size() > 1 && argument.startsWith(QLatin1Char('/'))
                   && !argument.startsWith(QLatin1String("/:"))) {
            // Only the first argument can be the name: "/demo" gives "demo". "/pyrander" in that
            // place was already taken as the switch.
            m_appName = argument.mid(1);
        } else {
            return fail(error, QStringLiteral("unknown argument \"%1\"").arg(argument));
        }
    }
    if (!pageBrowser)
        return fail(error, QStringLiteral("%1 is missing").arg(kPageBrowserSwitch));
    if (!addressSeen)
        return fail(error, QStringLiteral("the page-browser address is missing"));
    return true;
}
