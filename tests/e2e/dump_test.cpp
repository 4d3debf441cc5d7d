#include <gtest/gtest.h>

#include <nlohmann/json.hpp>
#include <regex>
#include <set>

#include "support/daemon.h"
#include "support/files.h"
#include "support/lifecycle.h"
#include "support/stations.h"

// "wificonf dump --redact" prints no secrets, wherever they are kept.

// The secrets that setters take. `told` marks those that a getter returns, so that the
// plain dump has them.
static constexpr struct {
  const char* command;
  const char* secret;
  bool told;
} kSecrets[] = {
    {"hnc_set_updatefw_password 1 SECRET", "secret-01", true},
    {"hnc_set_updatefw_url 1 http://me:SECRET@host/firmware", "secret-02", true},
    {"hnc_set_hne_table_entry 2 2 1 m n o http://me:SECRET@host/ f user word 4 1", "secret-03",
     true},
    {"hnc_set_hne_table_entry 3 3 1 m n o u f user SECRET 4 1", "secret-04", true},
    {"wlan_set_hnc_action_frame_payload 3 SECRET", "5ec4e705", true},
    {"wlan_set_key_passphrase 3 1 SECRET", "secret-06", false},
    {"wlan_set_pre_shared_key 3 1 SECRET",
     "5ec4e70701234567890123456789012345678901234567890123456789012345", false},
    {"wlan_set_wep_key 3 1 SECRET", "5ec4e708aa", false},
    {"wlan_set_wep_key_passphrase 3 SECRET", "secret-09", false},
    {"wlan_set_radius_server_key 3 SECRET", "secret-10", false},
    {"wlan_set_acct_server_key 3 SECRET", "secret-11", false},
    {"wlan_set_wps_device_password 3 SECRET", "76543210", false},
};

static std::set<std::string> addresses_in(const std::string& text) {
  static const std::regex kAddress("([0-9a-f]{2}:){5}[0-9a-f]{2}", std::regex::icase);
  std::set<std::string> found;
  for (std::sregex_iterator at(text.begin(), text.end(), kAddress), end; at != end; ++at)
    found.insert(at->str());
  return found;
}

static void start_with_secrets() {
  write_file("/nvram/hnc_enable", "");
  run("hnc-listener </dev/null >/dev/null 2>&1 &");
  EXPECT_TRUE(wait_until([] { return !run("ss -Huln sport = 4567").empty(); }));
  beacon_at_once();
  start_lifecycle_daemon();
  queue_and_wait(kLoad, kLoaded);
  queue_and_wait(kInit, kInitialized);
  for (const auto& one : kSecrets) {
    std::string command = one.command;
    command.replace(command.find("SECRET"), 6, one.secret);
    int status = -1;
    const std::string said = run("wificonf --inert-ok " + command + " 2>&1", &status);
    EXPECT_EQ(status, 0) << command << ": " << said;
  }
  run("wificonf wlan_set_hnc_steer_sta_mac_address 3 02:00:5E:AA:BB:CC");
}

TEST(Dump, RedactedHasNoSecretAndNoAddress) {
  start_with_secrets();
  const std::string plain = run("wificonf dump");
  const std::string redacted = run("wificonf dump --redact");
  ASSERT_TRUE(nlohmann::json::accept(plain));
  ASSERT_TRUE(nlohmann::json::accept(redacted));
  for (const auto& one : kSecrets) {
    EXPECT_EQ(plain.find(one.secret) != plain.npos, one.told) << one.command;
    EXPECT_EQ(redacted.find(one.secret), redacted.npos) << one.command;
  }
  EXPECT_NE(plain.find("000c43"), plain.npos);
  EXPECT_EQ(redacted.find("000c43"), redacted.npos) << "the address in the UUID of WPS";
  const std::set<std::string> addresses = addresses_in(plain);
  EXPECT_GT(addresses.size(), 10u);
  EXPECT_TRUE(addresses.contains("02:00:5E:AA:BB:CC")) << plain;
  for (const std::string& address : addresses)
    EXPECT_EQ(redacted.find(address), redacted.npos) << address;
  EXPECT_EQ(addresses_in(redacted).size(), addresses.size()) << "each has one other";
}
