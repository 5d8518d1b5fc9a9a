#pragma once

#include "platform/gl/ModelGeometry.h"

#include <epoxy/gl.h>
#include <glm/glm.hpp>

#include <vector>

namespace platform::gl {

// What each drawn copy of a model brings: its world matrix and its tint (material colour and alpha).
struct ModelInstance {
    glm::mat4 model;
    glm::vec4 tint;
};

// A model's merged triangles on the GPU with a buffer of instances, drawn in one instanced call.
class ModelMesh {
public:
    explicit ModelMesh(const ModelGeometry& geometry);
    ~ModelMesh();
    ModelMesh(const ModelMesh&) = delete;
    ModelMesh& operator=(const ModelMesh&) = delete;

    // Uploads the instances and draws them all; returns the number of draw calls made (0 or 1).
    int Draw(const std::vector<ModelInstance>& instances);
    int TriangleCount() const { return _indexCount / 3; }

private:
    GLuint _vao = 0;
    GLuint _vertices = 0;
    GLuint _indices = 0;
    GLuint _instances = 0;
    GLsizei _indexCount = 0;
    size_t _instanceCapacity = 0;
};

}  // namespace platform::gl
