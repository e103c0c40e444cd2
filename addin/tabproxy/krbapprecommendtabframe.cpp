/*
 * Makes the parts of the tab that do not depend on matching: the auxiliary group of actions at its
 * end and the title. The group is created once and kept across builds, so its feedback page is set
 * separately for each build by walking down its nested lists. The title is derived from the
 * commands already placed, so it can only be updated after the groups are in the tab.
 */
#include "tabproxy/krbapprecommendtabframe.h"

#include "base/vezuzedorudedutils.h"
#include "commands/krbapprecommendclosecommand.h"
#include "commands/krbapprecommendfeedbackcommand.h"
#include "commands/krbapprecommendmoreappcommand.h"
#include "commands/krbapprecommendtabcommand.h"
#include "tabproxy/krbapprecommendhostlookup.h"

#include <corva/kautohidelistcommand.h>
#include <corva/klistcommand.h>
#include <corva/krbdualvlayoutlistcommand.h>
#include <corva/krbsubtabbar.h>
#include <corva/krbtabwidget.h>
#include <corva/kxmainwindow.h>
#include <corvalite/kapppropertyparser.h>

#include <QCoreApplication>
#include <QVariant>
#include <QVariantMap>

namespace rbtab {

// The result is nested: the more-apps command first, then a dual-row list with close and feedback
// inside it. setFeedbackUrl() relies on finding the feedback command at whatever depth it sits.
KListCommand *createAuxGroup(KxMainWindow *mainWindow)
{
    if (!mainWindow)
        return nullptr;
    auto *auxGroup = new KAutoHideListCommand(mainWindow, mainWindow);
    auxGroup->setProperty("id", QLatin1String(kAuxGroupId));

    const QString name = appName();
    auto *moreApps = new KRbAppRecommendMoreAppCommand(mainWindow, mainWindow);
    moreApps->setProperty("id", QStringLiteral("Rb_AppRecommendMoreAppCmd"));
    moreApps->setProperty("from", QStringLiteral("kapprecommendtab"));
    // The value is the application type followed by a fixed tail, so a type of "x" gives
    // "x_recommend_moreapps".
    moreApps->setProperty(
        "src",
        QStringLiteral("%1_recommend_%2").arg(applicationType(name), QStringLiteral("moreapps")));
    auxGroup->append(moreApps);

    auto *dualList = new KRbDualVLayoutListCommand(mainWindow, mainWindow);
    auto *closeCmd = new KRbAppRecommendCloseCommand(mainWindow, mainWindow);
    closeCmd->setProperty("id", QStringLiteral("Rb_AppRecommendCloseCmd"));
    dualList->append(closeCmd);

    auto *feedbackCmd = new KRbAppRecommendFeedbackCommand(mainWindow, mainWindow);
    // The product name is looked up under the context "KRbAppRecommendTabProxy", although this is
    // a free function. Qt finds translations by context and source text together, so changing
    // either one loses the translation.
    const QVariantMap feedbackProperties {
        { QStringLiteral("id"), QStringLiteral("Rb_AppRecommendHelpCmd") },
        { QStringLiteral("productId"), 1000140 },
        { QStringLiteral("productName"),
          QCoreApplication::translate("KRbAppRecommendTabProxy", "AppRecommend Ribbon") },
        { QStringLiteral("src"), name },
        { QStringLiteral("toFeedback"), true },
    };
    KAppPropertyParser(feedbackProperties).parseProperties(feedbackCmd);
    dualList->append(feedbackCmd);

    auxGroup->append(dualList);
    return auxGroup;
}

void setFeedbackUrl(KListCommand *auxGroup, const QString &feedbackUrl)
{
    // A breadth-first walk: from more-apps and the dual list, the first is dropped, the second
    // adds close and feedback to the queue, and feedback gets the URL. A null group starts with an
    // empty queue and does nothing.
    QList<KCommand *> pending = auxGroup ? auxGroup->children() : QList<KCommand *>();
    while (!pending.isEmpty()) {
        KCommand *command = pending.takeFirst();
        if (auto *feedback = qobject_cast<KRbAppRecommendFeedbackCommand *>(command))
            feedback->setFeedbackUrl(feedbackUrl);
        else if (auto *list = qobject_cast<KListCommand *>(command))
            pending.append(list->children());
    }
}

QString titleScene(const KRbAppRecommendTabCommand *tabCmd)
{
    QString scene;
    // Only the first command of each group is asked, and the first non-empty scene ends the loop:
    // with "", "Tables", "Slides" the result is "Tables". Separators and empty groups are passed
    // over.
    for (int i = 0; tabCmd && i < tabCmd->childCount() && scene.isEmpty(); ++i) {
        auto *group = qobject_cast<KListCommand *>(tabCmd->childAt(i));
        if (!group || group->childCount() == 0 || !group->childAt(0))
            continue;
        // Entry keys keep their JSON type as properties: a number or a flag is no title.
        const QVariant value = group->childAt(0)->property("scene");
        if (value.userType() == QMetaType::QString)
            scene = value.toString();
    }
    return scene;
}

void updateTabTitle(KxMainWindow *mainWindow, KRbAppRecommendTabCommand *tabCmd)
{
    if (!mainWindow || !tabCmd || !vezuzedoruded::isSupportedApp(appName())
        || tabCmd->childCount() == 0)
        return;
    const QString scene = titleScene(tabCmd);

    KRbTabWidget *headerBar = mainWindow->headerBar();
    int index = 0;
    if (headerBar && headerBar->subTabBar() && headerBar->tabListCommand()) {
        // An index outside the tab list, such as -1 when nothing is selected, falls back to 0.
        const int current = headerBar->subTabBar()->currentIdx();
        if (current >= 0 && current < headerBar->tabListCommand()->childCount())
            index = current;
    }

    // Taken before the text changes, so that the comparison below can tell a new title from an
    // unchanged one.
    const QString oldText = tabCmd->text();
    // Without a scene the default text is set again; otherwise the title of an earlier record
    // would stay.
    if (!scene.isEmpty())
        tabCmd->setText(scene);
    else
        tabCmd->retranslateText();
    // Selects the item that is already current, and only when the text really changed, so a
    // rebuild with the same title leaves the header bar alone.
    if (headerBar && tabCmd->text() != oldText)
        headerBar->setCurrentItem(index);
}

} // namespace rbtab
