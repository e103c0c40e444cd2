#pragma once

#include <corvalite/ihostmessagereply.h>

#include <QLibrary>
#include <QString>

#include <memory>

// Loads an add-in folder the way the suite does: the module named after the folder's add-in
// (vezuzedoruded.so) through QLibrary, its AcceptHostMessage looked up by name, and messages
// sent with a reply object that counts what the add-in answered. Every message and its result
// go to the host log under the module "demohost".
class KDemoAddinLoader
{
public:
    // The message the demo host sends to start an add-in; any name that is not one of the
    // lifecycle messages starts it.
    static const char16_t *loadMessage();

    KDemoAddinLoader();
    ~KDemoAddinLoader();
    KDemoAddinLoader(const KDemoAddinLoader &) = delete;
    KDemoAddinLoader &operator=(const KDemoAddinLoader &) = delete;

    // Checks the folder (readable, holds the module) without loading anything; false with an
    // error naming the folder and the problem.
    static bool checkFolder(const QString &folder, QString *error);
    static QString modulePath(const QString &folder);

    // Loads the module of the folder and resolves AcceptHostMessage. It writes nothing: the
    // host loads it before its home (and log) is set up, so a module that does not load leaves
    // no file behind; the load is logged with the first message sent.
    bool load(const QString &folder, QString *error);
    bool isLoaded() const;
    QString fileName() const;

    // -1 when nothing is loaded.
    int send(const QString &message);
    // The host's exit path: state transfer query and state transfer, then the process-exit
    // query; the add-in tears its manager down on them.
    void sendExitMessages();
    // Unloads the module. Every object the add-in made (commands in main windows, widgets)
    // must be gone before, since their code leaves with the module.
    bool unload();
    // Leaves the module mapped for the rest of the process (see main()); logs it.
    void keepLoadedUntilExit();

    int firstReplies() const;
    int secondReplies() const;

private:
    class Reply;
    std::unique_ptr<QLibrary> m_library;
    AcceptHostMessageFunc m_accept = nullptr;
    bool m_loadLogged = false;
    std::unique_ptr<Reply> m_reply;
};
