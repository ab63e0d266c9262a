#pragma once

#include <functional>

namespace Velstrom {

class AppContext;

// Runs one user command as one transaction: everything it writes stays, or nothing does. A
// storage failure is reported through the prompter and gives false. Inside another command's
// transaction it joins that one. While the outermost command runs, the lookups keep the rows
// they read (nobody else can change them while the command holds the write lock). The body
// must not ask anything: questions come before.
bool runCommandTransaction(AppContext& app, const std::function<void()>& body);

} // namespace Velstrom
