#pragma once
// The bridge to the native platform SDK. For now it holds the audit flag only; the full bridge
// (native calls, advertising, logins, messages) grows here.
#include "foundation/SingletonBehaviour.h"

class SDKManager : public SingletonBehaviour<SDKManager> {
 public:
  bool InAudit() const { return _inAudit; }
  void SetInAudit(bool inAudit) { _inAudit = inAudit; }

 private:
  bool _inAudit = false;
};
