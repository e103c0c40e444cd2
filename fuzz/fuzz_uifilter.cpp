// The UI filter expression of a record entry. Any text either evaluates or fails with a
// position, never crashes (however deep it nests); and the grammar's own identities hold for every
// expression that evaluates: "(e)" is e, "!(e)" is its negation, "e || true" passes, "e && false"
// does not.

#include "fuzzhome.h"

#include <corvalite/kuifilter.h>

extern "C" int LLVMFuzzerInitialize(int *argc, char ***argv)
{
    static QCoreApplication app(*argc, *argv);
    QCoreApplication::setApplicationName(QStringLiteral("vexa"));
    fuzzhome::setUp();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    fuzzhome::trimLog();
    const QString expression = QString::fromUtf8(reinterpret_cast<const char *>(data), int(size));
    const KUiFilter filter;
    bool result = true;
    QString error;
    if (!filter.evaluate(expression, &result, &error)) {
        FUZZ_CHECK(!result);
        FUZZ_CHECK(error.contains(QLatin1String("position")));
        FUZZ_CHECK(!filter.isThroughFilter(expression));
        return 0;
    }
    FUZZ_CHECK(filter.isThroughFilter(expression) == result);
    if (expression.trimmed().isEmpty())
        return 0;

    const auto check = [&filter](const QString &text, bool expected) {
        bool value = !expected;
        QString wrappedError;
        if (!filter.evaluate(text, &value, &wrappedError)) {
            // One more level may pass the nesting limit; nothing else may fail.
            FUZZ_CHECK(wrappedError.startsWith(QLatin1String("nested too deeply")));
            return;
        }
        FUZZ_CHECK(value == expected);
    };
    check(QLatin1Char('(') + expression + QLatin1Char(')'), result);
    check(QStringLiteral("!(") + expression + QLatin1Char(')'), !result);
    check(QLatin1Char('(') + expression + QStringLiteral(") || true"), true);
    check(QLatin1Char('(') + expression + QStringLiteral(") && false"), false);
    return 0;
}
