#pragma once

namespace vezuzedoruded {

// Keeps this module mapped until the process ends, whatever the host later does with its
// handle. Once the add-in has run, Qt's process-wide tables point into the module: the
// constructors, destructors and stream operators of the types it registered, values of those
// types in the settings cache, texts of its constant data in the font cache. Qt keeps them for
// the life of the process, and a type name registered again after a reload keeps the first
// module's functions. Unmapping the module would leave all of them dangling.
//
// Until the first call the module unloads as usual. Returns whether the module is pinned;
// calls after the first one do nothing more.
bool pinModule();

} // namespace vezuzedoruded
