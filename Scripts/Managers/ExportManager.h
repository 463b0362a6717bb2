// Exports the edited presentation as a PDF of one captured page per slide, in the data folder,
// and hands the last file to the share sheet.
#pragma once

#include <ctime>
#include <expected>
#include <string>

#include "platform/engine/Component.h"
#include "platform/engine/Object.h"
#include "platform/engine/Routine.h"
#include "platform/image/Picture.h"
#include "platform/render/Camera.h"
#include "platform/ui/Text.h"

namespace zarvo {

class ExportManager : public engine::Behaviour<ExportManager> {
  public:
    engine::Ref<render::Camera> camera;  // sees the page preview
    image::PictureRef renderTexture;     // the camera's usual target, shown in the editor
    static engine::Ref<ExportManager> instance;
    engine::Ref<engine::Object> SavedPage;
    engine::Ref<ui::Text> savedPageText;

    void Awake() override;
    // Partial files of an export that was killed half-way go at start.
    void Start() override;
    void Remap(const engine::RefMap& map) override {
        map(camera);
        map(SavedPage);
        map(savedPageText);
    }

    void SaveAsPDF();
    void SharePDF();
    void OpenPDF() {}

    const std::string& lastSavedPath() const { return LastPDFSavedPath; }
    bool exporting() const { return exporting_; }

    // "Zarvo_Presentation_<stem>_<hour>_<minute>_<second>.pdf" for the stored keywords.
    static std::string FileName(const std::string* keywords, const std::tm& localTime);

  private:
    engine::Routine Export();
    // The page preview as the camera sees it now, as JPEG bytes; an error text on failure.
    std::expected<std::string, std::string> CapturePage();
    // The error line, and the sliding notification naming the cause in plain words.
    static void ReportFailure(const std::string& what, int systemError, const std::string& folder);
    void EndAfterFailure(const std::string& what, int systemError, const std::string& folder);
    static void RemoveLeftovers(const std::string& folder);

    std::string LastPDFSavedPath;
    bool exporting_ = false;
};

}  // namespace zarvo
