#include "redact.h"

#include <gtest/gtest.h>

namespace {

using ordered_json = nlohmann::ordered_json;

std::string redacted(const char* text) {
  ordered_json value = ordered_json::parse(text);
  redact(value);
  return value.dump();
}

TEST(Redact, SecretsAreLeftOutByTheNameOfTheirProcedureOrField) {
  EXPECT_EQ(redacted(R"x({"hnc_get_updatefw_password":{"return_code":0,"value":"secret"}})x"),
            R"x({"hnc_get_updatefw_password":{"return_code":0,"value":"(redacted)"}})x");
  EXPECT_EQ(redacted(R"x({"x":{"value":{"firmware_password":"secret","model_name":"E1"}}})x"),
            R"x({"x":{"value":{"firmware_password":"(redacted)","model_name":"E1"}}})x");
  for (const char* name : {"wlan_get_key_passphrase", "wlan_get_wep_key", "wlan_get_wps_pin",
                           "wlan_get_wps_uuid", "wlan_get_hnc_action_frame_payload"}) {
    const std::string text = "{\"" + std::string(name) + "\":{\"value\":\"0a1b\"}}";
    EXPECT_EQ(redacted(text.c_str()).find("0a1b"), std::string::npos) << name;
  }
  EXPECT_EQ(redacted(R"x({"wlan_get_keyless":{"value":"shown"},"wps_pin":{"value":""}})x"),
            R"x({"wlan_get_keyless":{"value":"shown"},"wps_pin":{"value":""}})x");
}

TEST(Redact, AddressesHaveTheSameOtherNameEverywhere) {
  EXPECT_EQ(redacted(R"(["00:11:22:aa:bb:cc","at 00-11-22-AA-BB-CC, by 00:11:22:aa:bb:cd.",)"
                     R"({"mac_address":"00:11:22:AA:BB:CC"}])"),
            R"(["02:00:00:00:00:01","at 02:00:00:00:00:01, by 02:00:00:00:00:02.",)"
            R"({"mac_address":"02:00:00:00:00:01"}])");
  EXPECT_EQ(redacted(R"(["00:00:00:00:00:00","ff:ff:ff:ff:ff:ff","00:11:22:33:44"])"),
            R"(["00:00:00:00:00:00","ff:ff:ff:ff:ff:ff","00:11:22:33:44"])");
}

TEST(Redact, CredentialsInUrlsAreLeftOut) {
  EXPECT_EQ(redacted(R"x(["http://user:word@host/file","http://host/a@b","http://host","a@b"])x"),
            R"x(["http://(redacted)@host/file","http://host/a@b","http://host","a@b"])x");
}

}  // namespace
