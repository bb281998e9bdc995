// ECMA-376 document encryption over libgsf (the compound file) and OpenSSL
// (AES, digests, HMAC): the key derivation, the 4096-byte segments and their
// IVs, the integrity HMAC and the EncryptionInfo stream are written here.
#include "standin/word/model/crypto/EncryptedPackage.h"

#include <pugixml.hpp>

#include <algorithm>
#include <array>
#include <cstdint>
#include <optional>
#include <vector>

#include "standin/word/model/crypto/CompoundFile.h"
#include "standin/word/model/crypto/PackageCipher.h"
#include "standin/word/model/crypto/PasswordCrypto.h"
#include "standin/word/model/text/ByteText.h"

namespace k58627::standin::word {
namespace {

using Bytes = std::vector<unsigned char>;

constexpr const char* kInfoStream = "EncryptionInfo";
constexpr const char* kPackageStream = "EncryptedPackage";
constexpr std::size_t kSegmentSize = 4096;
constexpr std::size_t kSizeHeader = 8;  // the plain package's size, before the enciphered bytes
constexpr const char* kPasswordEncryptor = "http://schemas.microsoft.com/office/2006/keyEncryptor/password";

// The block keys of the Agile derivation.
constexpr std::array<unsigned char, 8> kVerifierInputBlock = {0xfe, 0xa7, 0xd2, 0x76, 0x3b, 0x4b, 0x9e, 0x79};
constexpr std::array<unsigned char, 8> kVerifierValueBlock = {0xd7, 0xaa, 0x0f, 0x6d, 0x30, 0x61, 0x34, 0x4e};
constexpr std::array<unsigned char, 8> kKeyValueBlock = {0x14, 0x6e, 0x0b, 0xe7, 0xab, 0xac, 0xd0, 0xd6};
constexpr std::array<unsigned char, 8> kHmacKeyBlock = {0x5f, 0xb2, 0xad, 0x01, 0x0c, 0xb9, 0xe1, 0xf6};
constexpr std::array<unsigned char, 8> kHmacValueBlock = {0xa0, 0x67, 0x7f, 0x02, 0xb2, 0x2c, 0x84, 0x33};

// Spins of the Standard derivation, fixed by the format.
constexpr std::uint32_t kStandardSpins = 50000;

struct DigestName {
  const char* name;
  const char* dashed;
  Digest digest;
  const char* keyAlgorithm;
};
constexpr std::array<DigestName, 4> kDigests = {{
    {"SHA1", "SHA-1", Digest::Sha1, "agile-sha1"},
    {"SHA256", "SHA-256", Digest::Sha256, "agile-sha256"},
    {"SHA384", "SHA-384", Digest::Sha384, "agile-sha384"},
    {"SHA512", "SHA-512", Digest::Sha512, "agile-sha512"},
}};

// ---- bytes

std::uint32_t le32(std::string_view bytes, std::size_t at) {
  std::uint32_t value = 0;
  for (std::size_t i = 0; i < 4; ++i) value |= std::uint32_t{static_cast<unsigned char>(bytes[at + i])} << (8 * i);
  return value;
}

std::uint64_t le64(std::string_view bytes, std::size_t at) {
  return std::uint64_t{le32(bytes, at)} | (std::uint64_t{le32(bytes, at + 4)} << 32);
}

void putLe(std::string& out, std::uint64_t value, std::size_t bytes) {
  for (std::size_t i = 0; i < bytes; ++i) out.push_back(static_cast<char>((value >> (8 * i)) & 0xFF));
}

Bytes asBytes(std::string_view text) { return Bytes(text.begin(), text.end()); }

template <std::size_t N>
Bytes joined(const Bytes& a, const std::array<unsigned char, N>& b) {
  Bytes out(a);
  out.insert(out.end(), b.begin(), b.end());
  return out;
}

Bytes joined(const Bytes& a, std::uint32_t number) {
  Bytes out(a);
  for (std::size_t i = 0; i < 4; ++i) out.push_back(static_cast<unsigned char>(number >> (8 * i)));
  return out;
}

Bytes digestOf(Digest digest, const Bytes& data) {
  Bytes out(digestLength(digest));
  digestInto(digest, data.data(), data.size(), out.data());
  return out;
}

// Cut to size, or padded with 0x36 up to it, as the format fits hashes to keys and IVs.
Bytes fitted(Bytes bytes, std::size_t size) {
  bytes.resize(size, 0x36);
  return bytes;
}

// Padded with zeros to whole AES blocks.
Bytes blockPadded(Bytes bytes) {
  bytes.resize((bytes.size() + kAesBlockSize - 1) / kAesBlockSize * kAesBlockSize, 0);
  return bytes;
}

Bytes cbc(AesDirection direction, const Bytes& key, const Bytes& iv, const Bytes& data) {
  return aes(direction, AesChaining::Cbc, key, iv.data(), data.data(), data.size());
}

// ---- errors

[[noreturn]] void malformed(const std::string& fileName, const std::string& problem) {
  throw DocumentFileError(fileName, FileProblem::Malformed, "the encrypted package " + problem);
}

[[noreturn]] void wrongPassword(const std::string& fileName) {
  throw PackagePasswordError(fileName, FileProblem::Malformed, "the password is incorrect");
}

// ---- Agile EncryptionInfo

// The cipher and digest of keyData or of the password's encryptedKey.
struct CipherParams {
  Digest digest = Digest::Sha512;
  std::size_t hashSize = 64;
  std::size_t keyBytes = 32;
  std::size_t blockSize = kAesBlockSize;
  Bytes salt;
};

struct AgileInfo {
  CipherParams data;
  std::optional<Bytes> encryptedHmacKey;
  std::optional<Bytes> encryptedHmacValue;
  CipherParams password;
  std::uint32_t spins = 0;
  Bytes encryptedVerifierInput;
  Bytes encryptedVerifierValue;
  Bytes encryptedKeyValue;
};

std::string_view localName(const char* name) {
  const std::string_view text(name);
  const std::size_t colon = text.find(':');
  return colon == std::string_view::npos ? text : text.substr(colon + 1);
}

pugi::xml_node childNamed(pugi::xml_node parent, std::string_view name) {
  for (pugi::xml_node child : parent.children()) {
    if (child.type() == pugi::node_element && localName(child.name()) == name) return child;
  }
  return {};
}

class AgileReader {
 public:
  explicit AgileReader(const std::string& fileName) : fileName_(fileName) {}

  AgileInfo read(std::string_view xml) const {
    pugi::xml_document doc;
    if (!doc.load_buffer(xml.data(), xml.size(), pugi::parse_default, pugi::encoding_utf8)) {
      fail("has an encryption header whose XML is not well-formed");
    }
    const pugi::xml_node root = doc.document_element();
    if (localName(root.name()) != "encryption") fail("has an encryption header that is not an <encryption> element");
    AgileInfo info;
    const pugi::xml_node keyData = childNamed(root, "keyData");
    if (!keyData) fail("has an encryption header without <keyData>");
    info.data = params(keyData);
    if (const pugi::xml_node integrity = childNamed(root, "dataIntegrity")) {
      info.encryptedHmacKey = base64(integrity, "encryptedHmacKey");
      info.encryptedHmacValue = base64(integrity, "encryptedHmacValue");
    }
    pugi::xml_node key;
    for (pugi::xml_node encryptor : childNamed(root, "keyEncryptors").children()) {
      if (std::string_view(encryptor.attribute("uri").value()) == kPasswordEncryptor) {
        key = childNamed(encryptor, "encryptedKey");
      }
    }
    if (!key) fail("has no password key encryptor (it is encrypted for a certificate)");
    info.password = params(key);
    info.spins = number(key, "spinCount", 0, kMaximumPackageSpins);
    info.encryptedVerifierInput = base64(key, "encryptedVerifierHashInput");
    info.encryptedVerifierValue = base64(key, "encryptedVerifierHashValue");
    info.encryptedKeyValue = base64(key, "encryptedKeyValue");
    if (info.encryptedVerifierInput.size() < info.password.salt.size() ||
        info.encryptedVerifierValue.size() < info.password.hashSize ||
        info.encryptedKeyValue.size() < info.password.keyBytes) {
      fail("has an encrypted key or verifier shorter than its cipher needs");
    }
    return info;
  }

 private:
  [[noreturn]] void fail(const std::string& problem) const { malformed(fileName_, problem); }

  std::uint32_t number(pugi::xml_node node, const char* name, std::uint64_t least, std::uint64_t most) const {
    const pugi::xml_attribute attribute = node.attribute(name);
    const std::string_view text = attribute.value();
    if (!attribute || text.empty() || text.size() > 10 || text.find_first_not_of("0123456789") != text.npos) {
      fail("has no valid " + std::string(name) + " in its encryption header");
    }
    const std::uint64_t value = attribute.as_ullong();
    if (value < least || value > most) {
      fail("asks for a " + std::string(name) + " of " + std::string(text) + ", outside " + std::to_string(least) +
           " to " + std::to_string(most));
    }
    return static_cast<std::uint32_t>(value);
  }

  Bytes base64(pugi::xml_node node, const char* name) const {
    const auto bytes = fromBase64(node.attribute(name).value());
    if (!bytes || bytes->empty()) fail("has no valid " + std::string(name) + " in its encryption header");
    if (bytes->size() % kAesBlockSize != 0 && std::string_view(name) != "saltValue") {
      fail("has an " + std::string(name) + " that is not whole cipher blocks");
    }
    return *bytes;
  }

  CipherParams params(pugi::xml_node node) const {
    CipherParams params;
    const std::string_view cipher = node.attribute("cipherAlgorithm").value();
    if (cipher != "AES") fail("uses the cipher \"" + std::string(cipher) + "\", which the stand-in does not read");
    const std::string_view chaining = node.attribute("cipherChaining").value();
    if (chaining != "ChainingModeCBC") {
      fail("uses the cipher chaining \"" + std::string(chaining) + "\", which the stand-in does not read");
    }
    const std::string_view hash = node.attribute("hashAlgorithm").value();
    const DigestName* digest = nullptr;
    for (const auto& d : kDigests) {
      if (hash == d.name || hash == d.dashed) digest = &d;
    }
    if (!digest) fail("uses the hash algorithm \"" + std::string(hash) + "\", which the stand-in does not read");
    params.digest = digest->digest;
    params.hashSize = number(node, "hashSize", 1, kLongestDigest);
    if (params.hashSize != digestLength(params.digest)) fail("gives a hashSize that is not its hash algorithm's");
    const std::uint32_t keyBits = number(node, "keyBits", 128, 256);
    if (keyBits != 128 && keyBits != 192 && keyBits != 256)
      fail("asks for an AES key of " + std::to_string(keyBits) + " bits");
    params.keyBytes = keyBits / 8;
    params.blockSize = number(node, "blockSize", kAesBlockSize, kAesBlockSize);
    params.salt = base64(node, "saltValue");
    if (params.salt.size() != number(node, "saltSize", 1, 65536)) fail("has a salt whose size is not its saltSize");
    return params;
  }

  const std::string& fileName_;
};

// ---- Agile keys and segments

// The key of one block of the password's derivation: digest(H + block), fitted to the key's size.
Bytes passwordBlockKey(const CipherParams& password, const Bytes& spunHash, const std::array<unsigned char, 8>& block) {
  return fitted(digestOf(password.digest, joined(spunHash, block)), password.keyBytes);
}

// The IV of a segment or of the integrity values: digest(keyData's salt + block), fitted to one block.
Bytes dataIv(const CipherParams& data, const Bytes& block) {
  Bytes input(data.salt);
  input.insert(input.end(), block.begin(), block.end());
  return fitted(digestOf(data.digest, input), data.blockSize);
}

Bytes segmentIv(const CipherParams& data, std::uint32_t index) { return dataIv(data, joined(Bytes(), index)); }

template <std::size_t N>
Bytes blockIv(const CipherParams& data, const std::array<unsigned char, N>& block) {
  return dataIv(data, Bytes(block.begin(), block.end()));
}

// The enciphered bytes after the size header, segment by segment.
std::string cipherSegments(AesDirection direction, const CipherParams& data, const Bytes& key, std::string_view in) {
  std::string out;
  out.reserve(in.size());
  for (std::size_t at = 0, index = 0; at < in.size(); at += kSegmentSize, ++index) {
    Bytes segment = blockPadded(asBytes(in.substr(at, kSegmentSize)));
    const Bytes done = cbc(direction, key, segmentIv(data, static_cast<std::uint32_t>(index)), segment);
    out.append(done.begin(), done.end());
  }
  return out;
}

// The whole blocks of the enciphered stream that hold the package's size bytes.
std::string_view cipherBlocks(std::string_view stream, std::uint64_t size, const std::string& fileName) {
  const std::string_view cipher = stream.substr(kSizeHeader);
  // size is compared first: rounding a size near 2^64 up would wrap around.
  if (size == 0 || size > cipher.size() || (size + kAesBlockSize - 1) / kAesBlockSize * kAesBlockSize > cipher.size()) {
    malformed(fileName, "is truncated: its stream holds " + std::to_string(cipher.size()) + " bytes for a package of " +
                            std::to_string(size));
  }
  return cipher.substr(0, static_cast<std::size_t>((size + kAesBlockSize - 1) / kAesBlockSize * kAesBlockSize));
}

DecryptedPackage decryptAgile(std::string_view xml, std::string_view stream, std::string_view password,
                              const std::string& fileName) {
  const AgileInfo info = AgileReader(fileName).read(xml);
  const CipherParams& p = info.password;
  const Bytes spun = spunPasswordHash(p.digest, password, p.salt, info.spins, SpinNumber::Before);
  const Bytes iv = fitted(p.salt, p.blockSize);
  Bytes verifier =
      cbc(AesDirection::Decrypt, passwordBlockKey(p, spun, kVerifierInputBlock), iv, info.encryptedVerifierInput);
  verifier.resize(p.salt.size());
  Bytes verifierHash =
      cbc(AesDirection::Decrypt, passwordBlockKey(p, spun, kVerifierValueBlock), iv, info.encryptedVerifierValue);
  verifierHash.resize(p.hashSize);
  if (!sameBytes(digestOf(p.digest, verifier), verifierHash)) wrongPassword(fileName);
  Bytes secret = cbc(AesDirection::Decrypt, passwordBlockKey(p, spun, kKeyValueBlock), iv, info.encryptedKeyValue);
  secret.resize(p.keyBytes);
  if (secret.size() != info.data.keyBytes) malformed(fileName, "has a key whose size is not its keyData's");

  if (info.encryptedHmacKey && info.encryptedHmacValue) {
    Bytes hmacKey = cbc(AesDirection::Decrypt, secret, blockIv(info.data, kHmacKeyBlock), *info.encryptedHmacKey);
    Bytes expected = cbc(AesDirection::Decrypt, secret, blockIv(info.data, kHmacValueBlock), *info.encryptedHmacValue);
    if (hmacKey.size() < info.data.hashSize || expected.size() < info.data.hashSize) {
      malformed(fileName, "has integrity values shorter than its hash");
    }
    hmacKey.resize(info.data.hashSize);
    expected.resize(info.data.hashSize);
    const auto* bytes = reinterpret_cast<const unsigned char*>(stream.data());
    if (!sameBytes(hmac(info.data.digest, hmacKey, bytes, stream.size()), expected)) {
      malformed(fileName, "fails its integrity check: it was altered or damaged");
    }
  }
  const std::uint64_t size = le64(stream, 0);
  std::string package = cipherSegments(AesDirection::Decrypt, info.data, secret, cipherBlocks(stream, size, fileName));
  package.resize(static_cast<std::size_t>(size));
  const DigestName* name = nullptr;
  for (const auto& d : kDigests) {
    if (d.digest == p.digest) name = &d;
  }
  return {std::move(package), PasswordHash{name->keyAlgorithm, info.spins, toHex(p.salt), toHex(spun)}};
}

// ---- Standard

struct StandardInfo {
  std::size_t keyBytes = 16;
  Bytes salt;
  Bytes encryptedVerifier;
  Bytes encryptedVerifierHash;
};

StandardInfo readStandard(std::string_view info, const std::string& fileName) {
  constexpr std::size_t kHeaderAt = 12;
  constexpr std::size_t kHeaderFixed = 32;
  if (info.size() < kHeaderAt) malformed(fileName, "has a truncated encryption header");
  const std::uint32_t headerSize = le32(info, 8);
  if (headerSize < kHeaderFixed || headerSize > info.size() - kHeaderAt) {
    malformed(fileName, "has an encryption header of a wrong size (" + std::to_string(headerSize) + " bytes)");
  }
  const std::uint32_t flags = le32(info, kHeaderAt);
  const std::uint32_t algorithm = le32(info, kHeaderAt + 8);
  const std::uint32_t hash = le32(info, kHeaderAt + 12);
  const std::uint32_t keyBits = le32(info, kHeaderAt + 16);
  constexpr std::uint32_t kExternal = 0x10;
  constexpr std::uint32_t kAes = 0x20;
  if ((flags & kExternal) != 0)
    malformed(fileName, "is encrypted by an external provider, which the stand-in does not read");
  const bool aesKind = algorithm == 0x660E || algorithm == 0x660F || algorithm == 0x6610;
  if (!aesKind || (flags & kAes) == 0) {
    malformed(fileName, "uses a cipher other than AES (algorithm 0x" +
                            toHex({static_cast<unsigned char>(algorithm >> 8), static_cast<unsigned char>(algorithm)}) +
                            "), which the stand-in does not read");
  }
  const std::uint32_t expectedBits = algorithm == 0x660E ? 128 : algorithm == 0x660F ? 192 : 256;
  if (keyBits != expectedBits) malformed(fileName, "gives a key size that is not its cipher's");
  if (hash != 0 && hash != 0x8004) malformed(fileName, "uses a hash algorithm other than SHA-1");
  const std::size_t verifierAt = kHeaderAt + headerSize;
  constexpr std::size_t kVerifierSize = 4 + 16 + 16 + 4 + 32;
  if (info.size() - verifierAt < kVerifierSize) malformed(fileName, "has a truncated encryption verifier");
  if (le32(info, verifierAt) != 16 || le32(info, verifierAt + 36) != 20) {
    malformed(fileName, "has an encryption verifier of wrong sizes");
  }
  StandardInfo result;
  result.keyBytes = keyBits / 8;
  result.salt = asBytes(info.substr(verifierAt + 4, 16));
  result.encryptedVerifier = asBytes(info.substr(verifierAt + 20, 16));
  result.encryptedVerifierHash = asBytes(info.substr(verifierAt + 40, 32));
  return result;
}

Bytes standardKey(const StandardInfo& info, std::string_view password) {
  const Bytes spun = spunPasswordHash(Digest::Sha1, password, info.salt, kStandardSpins, SpinNumber::Before);
  const Bytes final = digestOf(Digest::Sha1, joined(spun, std::uint32_t{0}));
  const auto xored = [&final](unsigned char with) {
    Bytes buffer(64, with);
    for (std::size_t i = 0; i < final.size(); ++i) buffer[i] ^= final[i];
    return digestOf(Digest::Sha1, buffer);
  };
  Bytes key = xored(0x36);
  const Bytes second = xored(0x5C);
  key.insert(key.end(), second.begin(), second.end());
  key.resize(info.keyBytes);
  return key;
}

Bytes ecb(const Bytes& key, const Bytes& data) {
  return aes(AesDirection::Decrypt, AesChaining::Ecb, key, nullptr, data.data(), data.size());
}

DecryptedPackage decryptStandard(std::string_view infoStream, std::string_view stream, std::string_view password,
                                 const std::string& fileName) {
  const StandardInfo info = readStandard(infoStream, fileName);
  const Bytes key = standardKey(info, password);
  const Bytes verifier = ecb(key, info.encryptedVerifier);
  Bytes verifierHash = ecb(key, info.encryptedVerifierHash);
  verifierHash.resize(20);
  if (!sameBytes(digestOf(Digest::Sha1, verifier), verifierHash)) wrongPassword(fileName);
  const std::uint64_t size = le64(stream, 0);
  const std::string_view cipher = cipherBlocks(stream, size, fileName);
  const Bytes plain = aes(AesDirection::Decrypt, AesChaining::Ecb, key, nullptr,
                          reinterpret_cast<const unsigned char*>(cipher.data()), cipher.size());
  // Saved again, the document is encrypted the Agile way, with a key of its own.
  return {std::string(plain.begin(), plain.begin() + static_cast<std::ptrdiff_t>(size)), derivePackageKey(password)};
}

// ---- writing

const DigestName* packageDigest(const PasswordHash& key) {
  for (const auto& d : kDigests) {
    if (key.algorithm == d.keyAlgorithm) return &d;
  }
  return nullptr;
}

void putParams(pugi::xml_node node, const CipherParams& params, const char* digestName) {
  node.append_attribute("saltSize") = static_cast<unsigned>(params.salt.size());
  node.append_attribute("blockSize") = static_cast<unsigned>(params.blockSize);
  node.append_attribute("keyBits") = static_cast<unsigned>(params.keyBytes * 8);
  node.append_attribute("hashSize") = static_cast<unsigned>(params.hashSize);
  node.append_attribute("cipherAlgorithm") = "AES";
  node.append_attribute("cipherChaining") = "ChainingModeCBC";
  node.append_attribute("hashAlgorithm") = digestName;
  node.append_attribute("saltValue") = toBase64(params.salt).c_str();
}

struct AgileValues {
  Bytes encryptedHmacKey;
  Bytes encryptedHmacValue;
  Bytes encryptedVerifierInput;
  Bytes encryptedVerifierValue;
  Bytes encryptedKeyValue;
};

std::string agileInfoStream(const CipherParams& data, const CipherParams& password, std::uint32_t spins,
                            const char* digestName, const AgileValues& values) {
  pugi::xml_document doc;
  pugi::xml_node declaration = doc.append_child(pugi::node_declaration);
  declaration.append_attribute("version") = "1.0";
  declaration.append_attribute("encoding") = "UTF-8";
  declaration.append_attribute("standalone") = "yes";
  pugi::xml_node root = doc.append_child("encryption");
  root.append_attribute("xmlns") = "http://schemas.microsoft.com/office/2006/encryption";
  root.append_attribute("xmlns:p") = kPasswordEncryptor;
  putParams(root.append_child("keyData"), data, digestName);
  pugi::xml_node integrity = root.append_child("dataIntegrity");
  integrity.append_attribute("encryptedHmacKey") = toBase64(values.encryptedHmacKey).c_str();
  integrity.append_attribute("encryptedHmacValue") = toBase64(values.encryptedHmacValue).c_str();
  pugi::xml_node encryptor = root.append_child("keyEncryptors").append_child("keyEncryptor");
  encryptor.append_attribute("uri") = kPasswordEncryptor;
  pugi::xml_node key = encryptor.append_child("p:encryptedKey");
  key.append_attribute("spinCount") = static_cast<unsigned long long>(spins);
  putParams(key, password, digestName);
  key.append_attribute("encryptedVerifierHashInput") = toBase64(values.encryptedVerifierInput).c_str();
  key.append_attribute("encryptedVerifierHashValue") = toBase64(values.encryptedVerifierValue).c_str();
  key.append_attribute("encryptedKeyValue") = toBase64(values.encryptedKeyValue).c_str();
  struct Writer : pugi::xml_writer {
    std::string text;
    void write(const void* data, std::size_t size) override { text.append(static_cast<const char*>(data), size); }
  } writer;
  doc.save(writer, "", pugi::format_raw, pugi::encoding_utf8);
  // The version (4.4) and the Agile flag, then the XML.
  std::string stream("\x04\x00\x04\x00\x40\x00\x00\x00", 8);
  return stream + writer.text;
}

// ---- the data spaces: how a reader learns that EncryptedPackage is enciphered

constexpr const char* kDataSpaces =
    "\x06"
    "DataSpaces/";

// A length-prefixed UTF-16LE string (ASCII here), padded to 4 bytes.
void putUnicode(std::string& out, std::string_view text) {
  putLe(out, text.size() * 2, 4);
  for (const char c : text) putLe(out, static_cast<unsigned char>(c), 2);
  if (text.size() % 2 != 0) putLe(out, 0, 2);
}

void putVersions(std::string& out) {
  for (int i = 0; i < 3; ++i) putLe(out, 0x00000001, 4);  // reader, updater, writer: 1.0
}

std::vector<CompoundStream> dataSpaceStreams() {
  std::string version;
  putUnicode(version, "Microsoft.Container.DataSpaces");
  putVersions(version);

  std::string entry;
  putLe(entry, 1, 4);  // one reference component
  putLe(entry, 0, 4);  // a stream
  putUnicode(entry, kPackageStream);
  putUnicode(entry, "StrongEncryptionDataSpace");
  std::string map;
  putLe(map, 8, 4);  // header length
  putLe(map, 1, 4);  // one entry
  putLe(map, entry.size() + 4, 4);
  map += entry;

  std::string definition;
  putLe(definition, 8, 4);
  putLe(definition, 1, 4);
  putUnicode(definition, "StrongEncryptionTransform");

  constexpr std::string_view kTransformId = "{FF9A3F03-56EF-4613-BDD5-5A41C1D07246}";
  std::string primary;
  putLe(primary, 4 + 4 + 4 + kTransformId.size() * 2, 4);  // the header's bytes before the transform's name
  putLe(primary, 1, 4);                                    // a transform of the encryption kind
  putUnicode(primary, kTransformId);
  putUnicode(primary, "Microsoft.Container.EncryptionTransform");
  putVersions(primary);
  putLe(primary, 0, 4);  // encryption name: empty
  putLe(primary, 0, 4);  // block size
  putLe(primary, 0, 4);  // cipher mode
  putLe(primary, 4, 4);  // reserved

  const std::string folder = kDataSpaces;
  return {{folder + "Version", version},
          {folder + "DataSpaceMap", map},
          {folder + "DataSpaceInfo/StrongEncryptionDataSpace", definition},
          {folder + "TransformInfo/StrongEncryptionTransform/\x06Primary", primary}};
}

}  // namespace

bool isEncryptedPackage(std::string_view content) {
  if (!looksLikeCompoundFile(content)) return false;
  try {
    const CompoundFileReader file(content);
    return file.has(kInfoStream) || file.has(kPackageStream);
  } catch (const ModelError&) {
    return false;
  }
}

bool isPackageKey(const PasswordHash& key) {
  return packageDigest(key) != nullptr && fromHex(key.salt).has_value() && fromHex(key.hash).has_value();
}

DecryptedPackage decryptPackage(std::string_view content, std::string_view password, const std::string& fileName) {
  std::optional<std::string> info;
  std::optional<std::string> stream;
  try {
    const CompoundFileReader file(content);
    info = file.stream(kInfoStream);
    stream = file.stream(kPackageStream);
  } catch (const ModelError& error) {
    malformed(fileName, "cannot be read: " + std::string(error.what()));
  }
  if (!info || !stream) malformed(fileName, "lacks its EncryptionInfo or EncryptedPackage stream");
  if (info->size() < 8) malformed(fileName, "has a truncated encryption header");
  if (stream->size() < kSizeHeader) malformed(fileName, "has a truncated EncryptedPackage stream");
  const unsigned major = static_cast<unsigned char>((*info)[0]) | (static_cast<unsigned char>((*info)[1]) << 8);
  const unsigned minor = static_cast<unsigned char>((*info)[2]) | (static_cast<unsigned char>((*info)[3]) << 8);
  if (major == 4 && minor == 4) return decryptAgile(std::string_view(*info).substr(8), *stream, password, fileName);
  if ((major == 3 || major == 4) && minor == 2) return decryptStandard(*info, *stream, password, fileName);
  malformed(fileName, "has an encryption header of version " + std::to_string(major) + "." + std::to_string(minor) +
                          ", which the stand-in does not read");
}

std::string encryptPackage(std::string_view package, const PasswordHash& key) {
  const DigestName* digest = packageDigest(key);
  const auto passwordSalt = fromHex(key.salt);
  const auto spun = fromHex(key.hash);
  if (!digest || !passwordSalt || !spun || passwordSalt->empty() || spun->size() != digestLength(digest->digest)) {
    throw ModelError("the document's password cannot encrypt a package: set the password again");
  }
  CipherParams password;
  password.digest = digest->digest;
  password.hashSize = digestLength(digest->digest);
  password.salt = *passwordSalt;
  CipherParams data = password;
  data.salt = randomBytes(16);
  const Bytes secret = randomBytes(data.keyBytes);

  std::string stream;
  putLe(stream, package.size(), kSizeHeader);
  stream += cipherSegments(AesDirection::Encrypt, data, secret, package);

  AgileValues values;
  const Bytes hmacKey = randomBytes(data.hashSize);
  values.encryptedHmacKey = cbc(AesDirection::Encrypt, secret, blockIv(data, kHmacKeyBlock), blockPadded(hmacKey));
  const Bytes code = hmac(data.digest, hmacKey, reinterpret_cast<const unsigned char*>(stream.data()), stream.size());
  values.encryptedHmacValue = cbc(AesDirection::Encrypt, secret, blockIv(data, kHmacValueBlock), blockPadded(code));
  const Bytes iv = fitted(password.salt, password.blockSize);
  const Bytes verifier = randomBytes(password.salt.size());
  values.encryptedVerifierInput =
      cbc(AesDirection::Encrypt, passwordBlockKey(password, *spun, kVerifierInputBlock), iv, blockPadded(verifier));
  values.encryptedVerifierValue = cbc(AesDirection::Encrypt, passwordBlockKey(password, *spun, kVerifierValueBlock), iv,
                                      blockPadded(digestOf(password.digest, verifier)));
  values.encryptedKeyValue =
      cbc(AesDirection::Encrypt, passwordBlockKey(password, *spun, kKeyValueBlock), iv, blockPadded(secret));

  std::vector<CompoundStream> streams = dataSpaceStreams();
  streams.push_back({kInfoStream, agileInfoStream(data, password, key.iterations, digest->name, values)});
  streams.push_back({kPackageStream, std::move(stream)});
  return writeCompoundFile(streams);
}

}  // namespace k58627::standin::word
