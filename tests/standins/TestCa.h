#pragma once
// A throw-away certificate authority for TLS tests: a CA certificate and a server certificate for
// 127.0.0.1 / localhost signed by it, written as PEM files into a folder. Made with the OpenSSL API
// (P-256 keys, valid from an hour ago for two days).
#include <string>

namespace testing_support {

struct TestCa {
  std::string caFile;    // CA certificate (what a client trusts)
  std::string certFile;  // server certificate
  std::string keyFile;   // server private key

  // Writes ca.pem, server.pem and server.key into dir. commonName names the CA, so two CAs made in
  // one test differ. Fails the test (and leaves the paths empty) when OpenSSL refuses.
  static TestCa Make(const std::string& dir, const std::string& commonName = "farm test CA");
};

}  // namespace testing_support
