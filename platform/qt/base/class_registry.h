// SPDX-FileCopyrightText: 2026 Morvayne
// SPDX-License-Identifier: LicenseRef-Pelmora-donationware
#pragma once
// The control classes the runtime knows. Each class declares itself from its own source file
// when the program is loaded, as built-in or as a plug-in of a control pack; the program's
// start-up then registers the built-in classes and the plug-in classes, and only controls of a
// registered class can be created.
#include <string_view>

enum class ClassOrigin { Builtin, Plugin };

// Called once per class, from a static initialiser in the class's own source file. Returns
// true, so that it can initialise a constant.
bool DeclareControlClass(std::string_view className, ClassOrigin origin);

void RegisterBuiltinClasses();
void RegisterPluginClasses();
bool IsClassRegistered(std::string_view className);
// Raises unless the class has been registered.
void RequireRegisteredClass(std::string_view className);
