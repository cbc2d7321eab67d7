#pragma once
// Runs checks as an ordinary user. Root ignores file permissions, so a read-only file or folder is
// only read-only to someone else: when the tests run as root, the body runs in a forked child that
// has dropped to the unprivileged uid/gid 65534; otherwise it runs in this process.
#include <functional>
#include <string>

namespace testing_support {

// body returns "" when its checks held, otherwise what went wrong; that text is returned here (also
// when the child could not be started or ended abnormally).
std::string AsOrdinaryUser(const std::function<std::string()>& body);
// Hands a folder the test made to the user AsOrdinaryUser runs as (nothing to do when not root).
void GiveToOrdinaryUser(const std::string& path);

}  // namespace testing_support
