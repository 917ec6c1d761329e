#pragma once
#include <memory>
#include <string>
#include <string_view>

namespace tr {

class FieldVisitor;

// A shared piece of authored or generated content (a colour scheme, a material, a clip).
// Loaded once by path under assets/ and shared by everything that refers to it.
class Asset {
 public:
  virtual ~Asset() = default;
  virtual const char* TypeName() const = 0;
  virtual void Describe(FieldVisitor&) {}
  // Called once the fields are loaded; false (with a reason) rejects the asset.
  virtual bool OnLoaded(std::string* /*error*/) { return true; }
  const std::string& path() const { return path_; }
  void SetPath(std::string path) { path_ = std::move(path); }

 private:
  std::string path_;
};

#define TR_ASSET(Type)                            \
 public:                                          \
  static constexpr const char* kTypeName = #Type; \
  const char* TypeName() const override { return kTypeName; }

class AssetRefBase {
 public:
  virtual ~AssetRefBase() = default;
  const std::shared_ptr<Asset>& asset() const { return asset_; }
  const std::string& path() const { return asset_ ? asset_->path() : empty_; }
  virtual bool Accepts(const Asset& asset) const = 0;
  virtual std::string_view ExpectedType() const = 0;
  // Sets the asset when its type fits; false otherwise.
  bool Assign(std::shared_ptr<Asset> asset) {
    if (asset && !Accepts(*asset)) return false;
    asset_ = std::move(asset);
    return true;
  }

 protected:
  std::shared_ptr<Asset> asset_;
  static inline const std::string empty_;
};

// A reference to an asset of type T (or none).
template <class T>
class AssetRef : public AssetRefBase {
 public:
  AssetRef() = default;
  AssetRef(std::shared_ptr<T> asset) { asset_ = std::move(asset); }
  T* Get() const { return static_cast<T*>(asset_.get()); }
  T* operator->() const { return Get(); }
  T& operator*() const { return *Get(); }
  explicit operator bool() const { return asset_ != nullptr; }
  std::shared_ptr<T> Shared() const { return std::static_pointer_cast<T>(asset_); }
  bool Accepts(const Asset& asset) const override { return dynamic_cast<const T*>(&asset) != nullptr; }
  std::string_view ExpectedType() const override { return T::kTypeName; }
  friend bool operator==(const AssetRef& a, const AssetRef& b) { return a.asset_ == b.asset_; }
};

}  // namespace tr
