/*
 * Adds only construction and destruction; sending requests is left to subclasses.
 */
#include "appconfig/kservermodel.h"

KServerModel::KServerModel(QObject *parent)
    : QObject(parent)
{ }

KServerModel::~KServerModel() = default;
