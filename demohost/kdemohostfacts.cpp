/*
 * Pushes the facts of the options and the scenario into the application's services in one pass and
 * keeps nothing afterwards. The command-line part comes first, then user, account and switches,
 * each of which is removed, filled or left as it was, then the seeded settings and the product
 * facts. Services are looked up through the application and tested before they are filled, so an
 * absent one is skipped.
 */
#include "kdemohostfacts.h"

#include "kdemoaccount.h"
#include "kdemooptions.h"
#include "kdemoscenario.h"

#include <corva/kappskin.h>
#include <corva/kvexastyle.h>
#include <corva/kxapplication.h>
#include <corvalite/kaccount.h>
#include <corvalite/kaccountsdkproxy.h>
#include <corvalite/kapptranslators.h>
#include <corvalite/kcurrentuser.h>
#include <corvalite/kdcinfoc.h>
#include <corvalite/kicsettings.h>
#include <corvalite/kicwrapper.h>
#include <corvalite/kinfo.h>
#include <corvalite/kpluginssettings.h>
#include <corvalite/kproduct.h>

#include <QFileInfo>
#include <QLocale>

void KDemoHostFacts::apply(KxApplication *app, const KDemoScenario &scenario,
                           const KDemoOptions &options)
{
    // The path is made absolute now, so a later change of the working directory does not move the
    // output.
    if (!options.telemetry.isEmpty() && app->getDcInfo())
        app->getDcInfo()->setOutputFilePath(QFileInfo(options.telemetry).absoluteFilePath());
    if (!options.locale.isEmpty()) {
        // The default reaches only QLocale objects constructed by default from here on; the
        // translator has to be told separately.
        QLocale::setDefault(QLocale(options.locale));
        if (app->translator())
            app->translator()->setLanguage(options.locale);
    }
    if (app->skin())
        app->skin()->setDarkSkin(options.dark);
    KVEXAStyle::setScaleFactor(options.scale);
    app->setStyle(new KVEXAStyle);

    // A key set to null in the scenario leaves the service out, so the add-in's paths for a
    // missing host service can be shown.
    if (scenario.userIsNull()) {
        // Deleting a null pointer does nothing, so this also holds when there was no user. The
        // pointer is cleared at once so that later lookups find null and not the deleted object.
        delete app->currentUser();
        app->setCurrentUser(nullptr);
    } else if (scenario.hasUser() && app->currentUser()) {
        QJsonObject user = scenario.user();
        // take() removes the flag from the local copy, so signIn() gets only the other fields. A
        // missing flag counts as true; with false the current user is left as it is, not signed
        // out.
        const bool signedIn = user.take(QStringLiteral("signedIn")).toBool(true);
        if (signedIn)
            app->currentUser()->signIn(user.toVariantMap());
    }
    if (scenario.accountIsNull()) {
        delete app->getAccountSDK();
        app->setAccountSDK(nullptr);
    } else if (scenario.hasAccount() && app->getAccountSDK()) {
        const QJsonObject account = scenario.account();
        // A missing "valid" counts as true. Unlike "signedIn" above, it stays in the object that
        // fromJson() receives.
        if (account.value(QStringLiteral("valid")).toBool(true)) {
            app->getAccountSDK()->setCurrentAccount(KDemoAccount::fromJson(
                account.value(QStringLiteral("userId")).toString(), account));
        }
    }
    if (scenario.switchesIsNull()) {
        delete app->getKicWrapper();
        app->setKicWrapper(nullptr);
    } else if (KicSettings *switches
               = app->getKicWrapper() ? app->getKicWrapper()->settings() : nullptr) {
        const QJsonObject types = scenario.switches();
        // Two levels, type and then name: { "a": { "b": true } } calls setSwitch("a", "b", true).
        // A type whose value is no object sets nothing, and a value that is no boolean reads as
        // false.
        for (auto type = types.constBegin(); type != types.constEnd(); ++type) {
            const QJsonObject names = type.value().toObject();
            for (auto name = names.constBegin(); name != names.constEnd(); ++name)
                switches->setSwitch(type.key(), name.key(), name.value().toBool());
        }
    }
    if (!scenario.settings().isEmpty()) {
        KPluginsSettings settings(QSettings::UserScope);
        const QJsonObject seeds = scenario.settings();
        for (auto it = seeds.constBegin(); it != seeds.constEnd(); ++it)
            settings.setValue(it.key(), it.value().toVariant());
    }
    // The mode needs its own presence test because false is a value worth setting; for the version
    // an empty text already means not given.
    if (scenario.hasIndependentMode())
        product::setIndependentMode(scenario.independentMode());
    if (!scenario.version().isEmpty())
        info::setVersion(scenario.version());
}
