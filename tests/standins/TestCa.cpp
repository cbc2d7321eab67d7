/*
 * Builds a two-certificate chain with OpenSSL and saves it as PEM files for a TLS server and its
 * client to load. Make creates both keys first, then the self-signed CA, then the server
 * certificate, which takes its issuer name and signature from the CA. Keys and certificates sit in
 * unique_ptr owners, so an early return frees them. The returned paths are set only once the three
 * files are written.
 */
#include "tests/standins/TestCa.h"

#include <gtest/gtest.h>
#include <openssl/evp.h>
#include <openssl/pem.h>
#include <openssl/x509.h>
#include <openssl/x509v3.h>

#include <cstdio>
#include <memory>

namespace testing_support {
namespace {

using Key = std::unique_ptr<EVP_PKEY, decltype(&EVP_PKEY_free)>;
using Cert = std::unique_ptr<X509, decltype(&X509_free)>;

Key NewKey() { return Key(EVP_EC_gen("P-256"), &EVP_PKEY_free); }

// The context hands OpenSSL the subject certificate, from which "hash" derives the key identifier,
// so the public key must be set before this runs.
bool AddExt(X509* cert, X509* issuer, int nid, const char* value) {
  X509V3_CTX ctx;
  X509V3_set_ctx_nodb(&ctx);
  X509V3_set_ctx(&ctx, issuer, cert, nullptr, nullptr, 0);
  X509_EXTENSION* ext = X509V3_EXT_conf_nid(nullptr, &ctx, nid, value);
  if (!ext) return false;
  // X509_add_ext stores its own copy (-1 appends it), so ext is freed here whether or not the add
  // worked.
  const bool ok = X509_add_ext(cert, ext, -1) == 1;
  X509_EXTENSION_free(ext);
  return ok;
}

Cert NewCert(EVP_PKEY* key, const char* cn, long serial, X509* issuer, EVP_PKEY* issuerKey, bool ca) {
  Cert cert(X509_new(), &X509_free);
  // Version numbers count from zero: 2 means X.509 v3, the version that allows extensions.
  X509_set_version(cert.get(), 2);
  ASN1_INTEGER_set(X509_get_serialNumber(cert.get()), serial);
  X509_gmtime_adj(X509_getm_notBefore(cert.get()), -3600);
  X509_gmtime_adj(X509_getm_notAfter(cert.get()), 2 * 86400);
  X509_set_pubkey(cert.get(), key);
  X509_NAME* name = X509_get_subject_name(cert.get());
  X509_NAME_add_entry_by_txt(name, "CN", MBSTRING_UTF8, reinterpret_cast<const unsigned char*>(cn), -1, -1, 0);
  // Without an issuer the certificate names itself, so its subject must be filled in before the
  // copy below.
  X509* signer = issuer ? issuer : cert.get();
  X509_set_issuer_name(cert.get(), X509_get_subject_name(signer));
  bool ok = true;
  if (ca) {
    ok = AddExt(cert.get(), signer, NID_basic_constraints, "critical,CA:TRUE") &&
         AddExt(cert.get(), signer, NID_key_usage, "critical,keyCertSign,cRLSign") &&
         AddExt(cert.get(), signer, NID_subject_key_identifier, "hash");
  } else {
    ok = AddExt(cert.get(), signer, NID_basic_constraints, "CA:FALSE") &&
         AddExt(cert.get(), signer, NID_subject_alt_name, "IP:127.0.0.1,DNS:localhost") &&
         AddExt(cert.get(), signer, NID_ext_key_usage, "serverAuth");
  }
  // Signing comes last because the signature covers the fields and extensions set above.
  if (!ok || X509_sign(cert.get(), issuerKey ? issuerKey : key, EVP_sha256()) <= 0) return Cert(nullptr, &X509_free);
  return cert;
}

// Writes cert when it is given, otherwise key, unencrypted.
bool WritePem(const std::string& path, X509* cert, EVP_PKEY* key) {
  FILE* f = std::fopen(path.c_str(), "wb");
  if (!f) return false;
  const bool ok =
      cert ? PEM_write_X509(f, cert) == 1 : PEM_write_PrivateKey(f, key, nullptr, nullptr, 0, nullptr, nullptr) == 1;
  std::fclose(f);
  return ok;
}

}  // namespace

TestCa TestCa::Make(const std::string& dir, const std::string& commonName) {
  TestCa out;
  Key caKey = NewKey(), serverKey = NewKey();
  if (!caKey || !serverKey) {
    ADD_FAILURE() << "cannot generate keys";
    return out;
  }
  Cert ca = NewCert(caKey.get(), commonName.c_str(), 1, nullptr, nullptr, true);
  if (!ca) {
    ADD_FAILURE() << "cannot make the CA certificate";
    return out;
  }
  Cert server = NewCert(serverKey.get(), "127.0.0.1", 2, ca.get(), caKey.get(), false);
  if (!server) {
    ADD_FAILURE() << "cannot make the server certificate";
    return out;
  }
  const std::string caFile = dir + "/ca.pem", certFile = dir + "/server.pem", keyFile = dir + "/server.key";
  if (!WritePem(caFile, ca.get(), nullptr) || !WritePem(certFile, server.get(), nullptr) ||
      !WritePem(keyFile, nullptr, serverKey.get())) {
    ADD_FAILURE() << "cannot write PEM files into " << dir;
    return out;
  }
  out.caFile = caFile;
  out.certFile = certFile;
  out.keyFile = keyFile;
  return out;
}

}  // namespace testing_support
