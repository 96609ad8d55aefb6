// SPDX-FileCopyrightText: 2026 Morvayne
// SPDX-License-Identifier: LicenseRef-Pelmora-donationware
#include "platform/qt/base/class_registry.h"

#include "platform/core/runtime_exception.h"

#include <map>
#include <string>

namespace {

// origin decides which of the two register calls marks the entry. registered stays false until
// then.
struct ClassEntry {
    ClassOrigin origin;
    bool registered = false;
};

// A function-local table: classes declare themselves during static initialisation, in an
// order across source files that nothing fixes.
std::map<std::string, ClassEntry, std::less<>>& Classes() {
    static std::map<std::string, ClassEntry, std::less<>> classes;
    return classes;
}

void RegisterAll(ClassOrigin origin) {
    // Only classes declared before this call are marked. A class declared afterwards stays
    // unregistered unless this runs again.
    for (auto& [name, entry] : Classes())
        if (entry.origin == origin) entry.registered = true;
}

} // namespace

bool DeclareControlClass(std::string_view className, ClassOrigin origin) {
    // emplace keeps the first entry for a name, so a second declaration, even with another origin,
    // changes nothing.
    Classes().emplace(std::string(className), ClassEntry{origin});
    return true;
}

void RegisterBuiltinClasses() { RegisterAll(ClassOrigin::Builtin); }
void RegisterPluginClasses() { RegisterAll(ClassOrigin::Plugin); }

bool IsClassRegistered(std::string_view className) {
    // std::less<> lets a string_view be looked up without building a std::string.
    const auto found = Classes().find(className);
    return found != Classes().end() && found->second.registered;
}

void RequireRegisteredClass(std::string_view className) {
    if (!IsClassRegistered(className))
        throw RuntimeException(std::string(className) + " is not a registered class");
}
