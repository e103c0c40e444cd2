#pragma once

#include <corva/ktriggercommand.h>

#include <QString>

// "Feedback" of the recommendation tab: opens the feedback page with the product and the host's
// version, or the page the tab configuration names.
class KRbAppRecommendFeedbackCommand : public KTriggerCommand
{
    Q_OBJECT
    Q_PROPERTY(QString productId READ productId WRITE setProductId)
    Q_PROPERTY(QString productName READ productName WRITE setProductName)
    Q_PROPERTY(QString src READ src WRITE setSrc)
    Q_PROPERTY(bool toFeedback READ toFeedback WRITE setToFeedback)
    Q_PROPERTY(QString feedbackUrl READ feedbackUrl WRITE setFeedbackUrl)
public:
    KRbAppRecommendFeedbackCommand(QObject *host, QObject *parent);

    QString productId() const;
    void setProductId(const QString &productId);
    QString productName() const;
    void setProductName(const QString &productName);
    QString src() const;
    void setSrc(const QString &src);
    bool toFeedback() const;
    void setToFeedback(bool toFeedback);
    // The page the tab configuration names, set with every build of the tab; empty for none.
    QString feedbackUrl() const;
    void setFeedbackUrl(const QString &feedbackUrl);

    // The plug-in setting that names the feedback web host (scheme and host, such as
    // "https://feedback.example.com"), and the host used while it is absent or unusable.
    static QString feedbackHostSettingKey();
    static QString defaultFeedbackHost();
    // The feedback page endpoint on the configured web host.
    static QString feedbackEndpoint();
    // The address the command opens: the configured page when it is a web address, else the
    // feedback page built from the fields.
    QString feedbackAddress() const;
    QString builtFeedbackAddress() const;

protected:
    // The host's button, with what the action does for screen readers.
    QWidget *createPocketWidget(QWidget *parent) override;
    void onTriggered() override;

private:
    QString m_productId;
    QString m_productName;
    QString m_src;
    bool m_toFeedback = false;
    QString m_feedbackUrl;
};
