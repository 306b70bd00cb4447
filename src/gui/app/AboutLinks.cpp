/*
 * Works out what the About box's links open: an address set by a build macro, or the path of the
 * README when that macro is empty. The macros must expand to string literals, since QStringLiteral
 * takes nothing else.
 */
#include "gui/app/AboutLinks.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QUrl>
#include <QUrlQuery>

#ifndef BRIXA_HOMEPAGE_ADDRESS
#define BRIXA_HOMEPAGE_ADDRESS ""
#endif
#ifndef BRIXA_FEEDBACK_MAIL
#define BRIXA_FEEDBACK_MAIL ""
#endif

namespace brixa::gui {

QString ShippedReadmePath() {
    const QDir programFolder(QCoreApplication::applicationDirPath());
    const QString beside = programFolder.filePath("README.md");
    // A program in /usr/bin gives /usr/share/doc/brixa/README.md, with the ".." resolved by
    // cleanPath.
    const QString installed =
        QDir::cleanPath(programFolder.filePath("../share/doc/brixa/README.md"));
    for (const QString& candidate : {beside, installed}) {
        if (QFileInfo::exists(candidate))
            return candidate;
    }
    return beside;
}

QString HomepageTarget() {
    const QString address = QStringLiteral(BRIXA_HOMEPAGE_ADDRESS);
    return address.isEmpty() ? ShippedReadmePath() : address;
}

QString FeedbackTarget() {
    const QString mail = QStringLiteral(BRIXA_FEEDBACK_MAIL);
    if (mail.isEmpty())
        return ShippedReadmePath();
    QUrl url;
    url.setScheme("mailto");
    url.setPath(mail);
    // The query is attached as its own part of the URL, so the result ends in "?subject=Brixa".
    QUrlQuery query;
    query.addQueryItem("subject", "Brixa");
    url.setQuery(query);
    return url.toString();
}

} // namespace brixa::gui
