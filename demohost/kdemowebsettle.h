#pragma once

#include <QString>

#include <functional>

class QObject;

// Waits until every shown web view has drawn its page whole: the document loaded, every picture
// fetched and decoded, the fonts loaded, no animation or transition running, and two frames
// drawn after that with nothing changed, and the view showing the same pixels two of those
// rounds apart. A picture the page asked for comes when the engine has
// it, which depends on the load of the machine; a screenshot taken before would catch the page
// half drawn. The page itself is asked through a script, as nothing tells the host.
class KDemoWebSettle
{
public:
    using Done = std::function<void(bool settled, const QString &problem)>;

    // done runs once, from the event loop, at the latest after timeoutMs; what is left
    // running ends with owner.
    static void await(QObject *owner, int timeoutMs, const Done &done);

    // The script the pages are asked with: it answers "settled <rounds>" once two rounds in a
    // row (pictures decoded, two frames drawn) found nothing pending and the page unchanged,
    // else what it still waits for.
    static QString probeScript();
};
