/*
 * Keeps a model's triangles in GPU buffers and draws many copies of them in one call. The
 * constructor uploads the geometry once and records the attribute layout in the vertex array; Draw
 * then only refills the instance buffer. Locations 0 to 3 advance per vertex and 4 to 8 per
 * instance, and the shaders' inputs have to match them. A GL context must be current from
 * construction to destruction.
 */
#include "platform/gl/ModelMesh.h"

#include <cstddef>

namespace platform::gl {
namespace {

void VertexAttribute(GLuint index, GLint size, GLsizei stride, size_t offset) {
    glEnableVertexAttribArray(index);
    glVertexAttribPointer(index, size, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<const void*>(offset));
}

void InstanceAttribute(GLuint index, size_t offset) {
    VertexAttribute(index, 4, sizeof(ModelInstance), offset);
    // A divisor of 1 moves the attribute on once per drawn copy instead of once per vertex.
    glVertexAttribDivisor(index, 1);
}

}  // namespace

ModelMesh::ModelMesh(const ModelGeometry& geometry)
    : _indexCount(static_cast<GLsizei>(geometry.indices.size())) {
    glGenVertexArrays(1, &_vao);
    glGenBuffers(1, &_vertices);
    glGenBuffers(1, &_indices);
    glGenBuffers(1, &_instances);
    glBindVertexArray(_vao);

    glBindBuffer(GL_ARRAY_BUFFER, _vertices);
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(geometry.vertices.size() * sizeof(ModelVertex)),
                 geometry.vertices.data(), GL_STATIC_DRAW);
    constexpr GLsizei stride = sizeof(ModelVertex);
    VertexAttribute(0, 3, stride, offsetof(ModelVertex, position));
    VertexAttribute(1, 3, stride, offsetof(ModelVertex, normal));
    VertexAttribute(2, 4, stride, offsetof(ModelVertex, color));
    VertexAttribute(3, 1, stride, offsetof(ModelVertex, gloss));

    // The element buffer binding belongs to the vertex array, so it must be made while that is
    // bound; Draw does not bind it again.
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, _indices);
    glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(geometry.indices.size() * sizeof(uint32_t)),
                 geometry.indices.data(), GL_STATIC_DRAW);

    glBindBuffer(GL_ARRAY_BUFFER, _instances);
    // An attribute holds at most four floats, so the matrix takes locations 4 to 7, one column
    // each. The pointers remember the buffer's name, not its storage, so Draw may reallocate it
    // later.
    for (GLuint column = 0; column < 4; ++column) {
        InstanceAttribute(4 + column, offsetof(ModelInstance, model) + column * sizeof(glm::vec4));
    }
    InstanceAttribute(8, offsetof(ModelInstance, tint));
    glBindVertexArray(0);
}

ModelMesh::~ModelMesh() {
    glDeleteBuffers(1, &_instances);
    glDeleteBuffers(1, &_indices);
    glDeleteBuffers(1, &_vertices);
    glDeleteVertexArrays(1, &_vao);
}

int ModelMesh::Draw(const std::vector<ModelInstance>& instances) {
    if (instances.empty() || _indexCount == 0) {
        return 0;
    }
    glBindBuffer(GL_ARRAY_BUFFER, _instances);
    const size_t bytes = instances.size() * sizeof(ModelInstance);
    if (bytes > _instanceCapacity) {
        // Twice the need is reserved, so a slowly growing count seldom reallocates. At 80 bytes an
        // instance, 10 instances reserve 1600 bytes, enough for 20; the 21st raises it to 3360.
        _instanceCapacity = bytes * 2;
        glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(_instanceCapacity), nullptr, GL_STREAM_DRAW);
    }
    glBufferSubData(GL_ARRAY_BUFFER, 0, static_cast<GLsizeiptr>(bytes), instances.data());
    glBindVertexArray(_vao);
    glDrawElementsInstanced(GL_TRIANGLES, _indexCount, GL_UNSIGNED_INT, nullptr,
                            static_cast<GLsizei>(instances.size()));
    glBindVertexArray(0);
    return 1;
}

}  // namespace platform::gl
