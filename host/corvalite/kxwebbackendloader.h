#pragma once

#include <QString>

class KxWebBackend;

// Finds and loads the web-engine module once per process: the file named by the environment
// variable CORVA_WEB_MODULE, else the module beside corvalite's own library. The module stays
// loaded until the process ends, because the engine cannot be shut down and started again.
class KxWebBackendLoader
{
public:
    // The backend, or null with the reason in *error (the same answer on every later call).
    static KxWebBackend *backend(QString *error = nullptr);
    static QString moduleFilePath();
};
