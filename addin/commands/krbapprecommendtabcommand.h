#pragma once

#include <corva/krbtabcommand.h>

// The recommendation ribbon tab of one main window. Its sub-commands are the groups of the tab;
// its own state is the show flag that the tab proxy raises and lowers as recommendations come
// and go. The tab starts hidden.
class KRbAppRecommendTabCommand : public KRbTabCommand
{
    Q_OBJECT
    // Readable by name so that tools inspecting a window's tabs see the flag, not only the
    // visibility that other code may have changed.
    Q_PROPERTY(bool showTab READ isShowTab WRITE setShowTab)
public:
    KRbAppRecommendTabCommand(QObject *host, QObject *parent);

    bool isTriggerable() const override;
    // Re-applies the show flag, undoing visibility changes made elsewhere.
    void update() override;

    void setShowTab(bool show);
    bool isShowTab() const;
    // Hides the tab, announces it with sigClose() and tells the app center that the
    // recommendation tab is no longer active.
    void closeTab();
    void retranslateText();

Q_SIGNALS:
    void sigClose();

protected:
    void onTriggered() override;

private:
    bool m_showTab = false;
};
