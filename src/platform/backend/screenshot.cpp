// Screenshot: frame -> software device -> PNG.
#include "platform/backend/screenshot.h"

#include <filesystem>

#include "platform/backend/frame_renderer.h"
#include "platform/core/engine.h"
#include "platform/log.h"
#include "platform/render/frame_record.h"
#include "platform/render/render_device.h"

namespace engine {

bool SaveScreenshot(Engine& engine, const std::string& path) {
  FrameRenderer* renderer = engine.service<FrameRenderer>();
  FrameRenderer local;
  // Without the service a temporary renderer does the walk. It lives to the end of the function
  // because Build returns a reference to a list inside it.
  if (renderer == nullptr) renderer = &local;
  const CanvasSize canvas = engine.canvasSize();
  // A separate software device is made for each call, so the picture does not depend on a window's
  // renderer or size.
  auto device = RenderDevice::CreateSoftware(canvas.width, canvas.height);
  if (!device) return false;
  device->Render(renderer->Build(engine));
  std::error_code ec;
  std::filesystem::path parent = std::filesystem::path(path).parent_path();
  // The error is not checked here: if the folder could not be made, SavePng fails and the function
  // returns false.
  if (!parent.empty()) std::filesystem::create_directories(parent, ec);
  if (!device->SavePng(path)) return false;
  log::Info("screenshot written to " + path);
  return true;
}

bool SaveFrameRecord(Engine& engine, const std::string& dir) {
  FrameRenderer* renderer = engine.service<FrameRenderer>();
  FrameRenderer local;
  if (renderer == nullptr) renderer = &local;
  // Passing a draw list picks the overload that writes the folder, so this is not a recursive
  // call.
  if (!SaveFrameRecord(renderer->Build(engine), dir)) return false;
  log::Info("frame record written to " + dir);
  return true;
}

}  // namespace engine
