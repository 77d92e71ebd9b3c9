// RegistryNotifier's signals are generated here; Registry<Entry> itself lives in the header.
#include "core/Registry.h"

#include "moc_Registry.cpp"
