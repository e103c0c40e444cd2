/*
 * Holds account data fixed at construction; there are no setters, so a change means assigning a
 * new account.
 */
#include <corvalite/kaccount.h>

// The account counts as valid even when userId is empty.
KAccount::KAccount(const QString &userId, int accountType, const QList<Company> &companies)
    : m_valid(true)
    , m_userId(userId)
    , m_accountType(accountType)
    , m_companies(companies)
{ }

bool KAccount::isValid() const
{
    return m_valid;
}

QString KAccount::userId() const
{
    return m_userId;
}

int KAccount::accountType() const
{
    return m_accountType;
}

QList<KAccount::Company> KAccount::companies() const
{
    return m_companies;
}

QStringList KAccount::companyIds() const
{
    // Keeps the order of the companies, repeats included.
    QStringList ids;
    for (const Company &company : m_companies)
        ids.append(company.companyId);
    return ids;
}
