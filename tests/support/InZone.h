// Runs a test's body in a time zone of its own (a TZ value: a zone name or a POSIX rule), then puts
// the process's zone back.
#pragma once

#include <cstdlib>
#include <ctime>
#include <string>

namespace zarvo::test {

class InZone {
  public:
    explicit InZone(const char* zone) {
        if (const char* tz = std::getenv("TZ")) saved_ = tz, had_ = true;
        ::setenv("TZ", zone, 1);
        ::tzset();
    }
    ~InZone() {
        if (had_)
            ::setenv("TZ", saved_.c_str(), 1);
        else
            ::unsetenv("TZ");
        ::tzset();
    }
    InZone(const InZone&) = delete;
    InZone& operator=(const InZone&) = delete;

  private:
    std::string saved_;
    bool had_ = false;
};

}  // namespace zarvo::test
