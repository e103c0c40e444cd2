#pragma once

#include <corvalite/corvalite_global.h>

#include <QList>
#include <QString>
#include <QStringList>

// One signed-in account as the account service describes it. A default-constructed account is
// invalid (nobody signed in).
class CORVALITE_EXPORT KAccount
{
public:
    struct Company
    {
        QString companyId;
        QString name;
    };

    KAccount() = default;
    KAccount(const QString &userId, int accountType, const QList<Company> &companies = {});

    bool isValid() const;
    QString userId() const;
    int accountType() const;
    QList<Company> companies() const;
    QStringList companyIds() const;

private:
    bool m_valid = false;
    QString m_userId;
    int m_accountType = 0;
    QList<Company> m_companies;
};
