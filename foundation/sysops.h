// System operations: restart the machine, replace a file at the next restart.
#pragma once

class abspath;

class sysops {
public:
    static sysops& instance();          // made on first use, never destroyed
    void reboot();
    // Nothing is reported: a failure leaves the destination as it is.
    void replaceonreboot(const abspath& source, const abspath& destination);
private:
    sysops() {}
};
