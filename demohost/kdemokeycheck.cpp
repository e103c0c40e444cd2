/*
 * Validates JSON objects against a compact spec of comma-separated "name:letter" pairs, the letter
 * giving the value type. Checks stop at the first problem and describe it in the caller's string.
 * checkArguments() also understands required keys, checkLevel() is the leaner form for large
 * records, and checkClip() builds on the latter and adds number ranges. Keys the spec does not
 * name are refused, so a new key must be added to its spec before it can be used.
 */
#include "kdemokeycheck.h"

#include <QJsonValue>
#include <QStringList>

#include <cstring>

namespace {
// Small "o" wants an object, while capital "O" also takes null. An unlisted letter accepts any
// value, which lets a spec name a key without fixing its type.
bool hasType(const QJsonValue &value, QChar type)
{
    switch (type.toLatin1()) {
    case 's':
        return value.isString();
    case 'o':
        return value.isObject();
    case 'O':
        return value.isObject() || value.isNull();
    case 'b':
        return value.isBool();
    case 'n':
        return value.isDouble();
    case 'a':
        return value.isArray();
    default:
        return true;
    }
}

// Words the expectation for the messages; its letters have to stay in step with hasType().
QString typeName(QChar type)
{
    switch (type.toLatin1()) {
    case 's':
        return QStringLiteral("a string");
    case 'o':
        return QStringLiteral("an object");
    case 'O':
        return QStringLiteral("an object or null");
    case 'b':
        return QStringLiteral("true or false");
    case 'n':
        return QStringLiteral("a number");
    case 'a':
        return QStringLiteral("an array");
    default:
        return QStringLiteral("a value");
    }
}
} // namespace

// For "id:s!,title:s" the id must be a non-empty string, while title may be absent but must be a
// string if given. Each pair needs a letter after its colon, since the first character of the type
// is read without a check.
bool KDemoKeyCheck::checkArguments(const QJsonObject &object, const char *specText,
                                   QString *problem)
{
    const QStringList specs
        = QString::fromLatin1(specText).split(QLatin1Char(','), Qt::SkipEmptyParts);
    QStringList known;
    for (const QString &spec : specs) {
        const QString name = spec.section(QLatin1Char(':'), 0, 0);
        QString type = spec.section(QLatin1Char(':'), 1);
        const bool required = type.endsWith(QLatin1Char('!'));
        if (required)
            type.chop(1);
        known << name;
        const auto it = object.constFind(name);
        if (it == object.constEnd()) {
            if (required) {
                *problem = QStringLiteral("\"%1\" is missing").arg(name);
                return false;
            }
            continue;
        }
        if (!hasType(it.value(), type.at(0))) {
            *problem = QStringLiteral("\"%1\" must be %2").arg(name, typeName(type.at(0)));
            return false;
        }
        // On a string "!" demands content as well as presence; for the other types presence is
        // enough.
        if (type.at(0) == QLatin1Char('s') && required && it.value().toString().isEmpty()) {
            *problem = QStringLiteral("\"%1\" must not be empty").arg(name);
            return false;
        }
    }
    for (auto it = object.constBegin(); it != object.constEnd(); ++it) {
        // every step may be marked optional; the root object has no "do"
        if (it.key() == QLatin1String("optional") && object.contains(QStringLiteral("do"))) {
            if (!it.value().isBool()) {
                *problem = QStringLiteral("\"optional\" must be true or false");
                return false;
            }
            continue;
        }
        // "do" passes unlisted. In an object without "do", "optional" gets no exemption and must
        // be in the spec like other keys.
        if (it.key() != QLatin1String("do") && !known.contains(it.key())) {
            *problem = QStringLiteral("unknown key \"%1\"").arg(it.key());
            return false;
        }
    }
    return true;
}

// Absent keys are accepted, as this form knows no required mark. The text in where is put in front
// of the problem to tell which part of the file is meant.
bool KDemoKeyCheck::checkLevel(const QJsonObject &object, const char *specText,
                               const QString &where, QString *problem)
{
    // The names are read in place, without a list of them: a record check runs this for every
    // entry of a record of thousands.
    const auto eachName = [specText](const auto &visit) {
        // In "x:n,y:n" the first colon yields the name "x" and letter "n", and the walk resumes
        // after the comma at "y". It ends when the visitor returns false, or where a pair has no
        // colon or no letter.
        for (const char *p = specText; *p;) {
            const char *colon = std::strchr(p, ':');
            if (!colon || !colon[1])
                return;
            if (!visit(QLatin1String(p, int(colon - p)), QLatin1Char(colon[1])))
                return;
            const char *comma = std::strchr(colon, ',');
            if (!comma)
                return;
            p = comma + 1;
        }
    };
    // Counts the spec names present in the object. If that equals the object's size, no unknown
    // key can be left and the slower second walk is skipped: {x, y} gives 2 of 2, while an extra
    // "z" gives 2 of 3. This relies on a spec naming each key once.
    int found = 0;
    bool typed = true;
    // The visitor returns true to go on, for absent keys too, and false at the first wrong type.
    eachName([&](QLatin1String name, QChar type) {
        const auto it = object.constFind(name);
        if (it == object.constEnd())
            return true;
        ++found;
        if (hasType(it.value(), type))
            return true;
        *problem = QStringLiteral("%1\"%2\" must be %3").arg(where, name, typeName(type));
        typed = false;
        return false;
    });
    if (!typed)
        return false;
    if (found == object.size())
        return true;
    for (auto it = object.constBegin(); it != object.constEnd(); ++it) {
        bool known = false;
        // Overwritten for each name, so the walk must stop at a match for the true to survive.
        eachName([&](QLatin1String name, QChar) {
            known = it.key() == name;
            return !known;
        });
        if (!known) {
            *problem = QStringLiteral("%1unknown key \"%2\"").arg(where, it.key());
            return false;
        }
    }
    return true;
}

// All four keys are needed here, although checkLevel() lets them be absent: the loop below refuses
// a missing one because it is not a number.
bool KDemoKeyCheck::checkClip(const QJsonObject &clip, QString *problem)
{
    if (!checkLevel(clip, "x:n,y:n,width:n,height:n", QStringLiteral("\"clip\": "), problem))
        return false;
    const char *keys[] = { "x", "y", "width", "height" };
    for (const char *key : keys) {
        const QJsonValue value = clip.value(QLatin1String(key));
        const double number = value.toDouble();
        // The first letter is enough to tell width and height, which start at 1, from x and y,
        // which may be 0.
        const bool isSize = key[0] == 'w' || key[0] == 'h';
        // Going through an integer and back exposes fractions: 10.5 becomes 10 and no longer
        // matches, while 10.0 passes. The upper limit is inclusive, so 100000 is still accepted.
        if (!value.isDouble() || number != double(qint64(number)) || number < (isSize ? 1 : 0)
            || number > 100000) {
            *problem = QStringLiteral("\"clip\": \"%1\" must be a whole number from %2 to 100000")
                           .arg(QLatin1String(key))
                           .arg(isSize ? 1 : 0);
            return false;
        }
    }
    return true;
}
