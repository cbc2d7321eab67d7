/*
 * Logs an empty folder listing without throwing, so the caller carries on.
 */
#include "foundation/ResManager.h"

#include "common/Log.h"

void ResManager::LogNothingAt(const std::string& path) {
  eng::Log::Error("加载资源出错 请检查路径或者名字是否正确 :" + path);
}
