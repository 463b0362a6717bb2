// A real Secret Service for one test: the test's own binary runs the test again inside a private
// D-Bus session (dbus-run-session) with a gnome-keyring daemon unlocked on a fresh keyring in a
// scratch home, so no test touches the machine's own keyring and nothing needs starting by hand.
//
//     TEST(Suite, Name) {
//         if (!test::InsideKeyringSession()) return test::RunInKeyringSession();
//         ... the test, with a Secret Service on the session bus ...
//     }
#pragma once

#include <string>
#include <vector>

namespace zarvo::test {

// Whether this process is the copy that runs inside the session.
bool InsideKeyringSession();

// Runs the current test in a copy of this binary inside a new session and reports its outcome
// as this test's: a failure with the copy's output, or a skip when the tools are missing.
// With `withoutSecretService`, the copy runs with no session bus at all instead.
void RunInKeyringSession(bool withoutSecretService = false);

}  // namespace zarvo::test
